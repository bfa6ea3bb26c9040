#pragma once

#include "extras/CProgrammArray.h"

#include <QDialog>
#include <QList>

class QLineEdit;
class QListWidget;

namespace zelkora {

// "Programmverwaltung": the programs of the "Programme" menu in an editable list (new, delete,
// up, down, browse) with the menu text, parameters, working folder and tooltip of the current
// row below it.
class CDlgProgrammverwaltung : public QDialog
{
    Q_OBJECT
public:
    CDlgProgrammverwaltung(const CProgrammArray& programs, QWidget* parent = nullptr);

    // The programs as confirmed, in row order (rows without a file are left out).
    CProgrammArray programs() const;

    QListWidget* list() const { return m_list; }
    QLineEdit* field(const char* name) const;
    // A new, empty row to type the program's file into; refused at ten rows.
    void newRow();
    void deleteRow();
    void moveRow(int by);
    // The file dialog for the current row.
    void browse();
    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void takeFields(int row);
    void showFields(int row);

    QListWidget* m_list;
    QLineEdit* m_menuText;
    QLineEdit* m_parameters;
    QLineEdit* m_folder;
    QLineEdit* m_tooltip;
    QList<CProgramm> m_programs; // parallel to the rows
    int m_current = -1;
};

} // namespace zelkora
