#pragma once

#include "extras/CFileTypenDataArray.h"

#include <QDialog>

class QTableWidget;

namespace zelkora {

// "Datentypen": edits a copy of the file-type table; OK hands it back.
class CDlgDatentypen : public QDialog
{
    Q_OBJECT
public:
    static const QString kExplanation;

    CDlgDatentypen(const CFileTypenDataArray& table, QWidget* parent = nullptr);

    // The edited table (valid after OK, or after missing defaults were appended on opening).
    const CFileTypenDataArray& table() const { return m_copy; }
    // True when opening appended default rows, which counts as a confirmed change.
    bool appendedDefaults() const { return m_appended; }
    QTableWidget* grid() const { return m_grid; }

    void newRow();
    void deleteSelected();
    void moveSelected(bool up);
    void restoreDefaults();

private:
    void fill(const std::vector<int>& selectRows);
    void takeEdits();
    std::vector<int> selectedRows() const;

    CFileTypenDataArray m_copy;
    QTableWidget* m_grid;
    bool m_appended = false;
};

} // namespace zelkora
