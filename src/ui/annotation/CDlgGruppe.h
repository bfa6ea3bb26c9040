#pragma once

#include "annotation/GroupTexts.h"

#include <QDialog>

class QRadioButton;
class QTabWidget;

namespace zelkora {

class CDlgGruppe1;
class CDlgGruppe2;

// "Gruppentexte": what the marked rows have in common, and the texts, date and origin to give
// them all, replacing or appending. Nothing is written here; OK leaves the change to be applied.
class CDlgGruppe : public QDialog
{
    Q_OBJECT
public:
    CDlgGruppe(const std::vector<CListData*>& entries, QWidget* parent = nullptr);

    GroupTexts::Change change() const;
    GroupTexts::Mode mode() const;

    CDlgGruppe1* generalPage() const { return m_general; }
    CDlgGruppe2* optionsPage() const { return m_options; }
    QRadioButton* appendRadio() const { return m_append; }
    // "Anzeigen ...": the values of the field that last had the focus, to take one.
    void showValues();

private:
    GroupTexts::Common m_common;
    QTabWidget* m_tabs;
    CDlgGruppe1* m_general;
    CDlgGruppe2* m_options;
    QRadioButton* m_replace;
    QRadioButton* m_append;
};

} // namespace zelkora
