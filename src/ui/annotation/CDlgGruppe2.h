#pragma once

#include "annotation/GroupTexts.h"

#include <QWidget>

class QButtonGroup;
class QRadioButton;

namespace zelkora {

// Page "Optionen" of the group texts: the origin. The radio of an origin all marked rows share
// is checked; origins only some rows have get a light red face. Only a click changes anything.
class CDlgGruppe2 : public QWidget
{
    Q_OBJECT
public:
    explicit CDlgGruppe2(QWidget* parent = nullptr);

    void load(const GroupTexts::Common& common);
    // The clicked origin; nothing when no radio was clicked.
    std::optional<int> change() const;
    QRadioButton* radio(int origin) const { return m_radios[size_t(origin)]; }
    bool isLightRed(int origin) const;

private:
    std::array<QRadioButton*, GroupTexts::kOrigins> m_radios{};
    QButtonGroup* m_group;
    bool m_changed = false;
};

} // namespace zelkora
