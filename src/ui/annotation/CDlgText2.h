#pragma once

#include "CBasisDlgText.h"

class QRadioButton;

namespace zelkora {

// Page "Optionen": the origin of the film.
class CDlgText2 : public CBasisDlgText
{
    Q_OBJECT
public:
    explicit CDlgText2(const Context& context, QWidget* parent = nullptr);

    bool dlgToListe(CListData* entry) override;
    void listeToDlg(CListData* entry) override;
    QRadioButton* radio(int origin) const { return m_radios.value(origin); }
    // The radio of an origin (0 unbekannt .. 3 gekaufter Film) with its help text.
    static QRadioButton* originRadio(int origin, QWidget* parent);

private:
    QList<QRadioButton*> m_radios;
};

} // namespace zelkora
