#pragma once

#include "model/OleDate.h"

#include <array>

#include "CBasisDlgText.h"

class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QTimeEdit;

namespace zelkora {

struct OleDate;

// Page "Allgemein": description, persons, places, date and time of the entry.
class CDlgText : public CBasisDlgText
{
    Q_OBJECT
public:
    explicit CDlgText(const Context& context, QWidget* parent = nullptr);

    bool dlgToListe(CListData* entry) override;
    void listeToDlg(CListData* entry) override;
    void checkModified() override;

    QLineEdit* descriptionEdit() const { return m_description; }
    QPlainTextEdit* personsEdit() const { return m_persons; }
    QPlainTextEdit* placesEdit() const { return m_places; }
    QDateEdit* dateEdit() const { return m_date; }
    QTimeEdit* timeEdit() const { return m_time; }

    // The date the pickers show; status Null while they show "no date".
    OleDate pickedDate() const;

private:
    void pickerChanged();

    QLineEdit* m_description;
    QPlainTextEdit* m_persons;
    QPlainTextEdit* m_places;
    QDateEdit* m_date;
    QTimeEdit* m_time;
    bool m_loading = false;
    // What the fields showed when the entry was shown.
    std::array<QString, 3> m_shown;
    OleDate m_shownDate;
};

} // namespace zelkora
