#pragma once

#include "export/CsvWriter.h"

#include <QDialog>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace zelkora {

class CListData;

// "Liste als CSV-Datei exportieren": enclosing character, separator, heading and file name,
// with a live example of the heading and the first five rows.
class CDlgExportCsv : public QDialog
{
    Q_OBJECT
public:
    // rows and columnOrder as the list shows them now.
    CDlgExportCsv(std::vector<CListData*> rows, std::vector<int> columnOrder, QWidget* parent = nullptr);

    CsvWriter::Options options() const;
    QString exampleText() const;
    QLineEdit* enclosingEdit() const { return m_enclose; }
    QComboBox* separatorBox() const { return m_separator; }
    QCheckBox* headingBox() const { return m_heading; }
    QLineEdit* fileNameEdit() const { return m_fileName; }
    // Writes the file; shows "Fertig" or the reason, and stays open.
    bool exportFile();

private:
    void updateExample();

    std::vector<CListData*> m_rows;
    std::vector<int> m_columnOrder;
    QLineEdit* m_enclose;
    QComboBox* m_separator;
    QCheckBox* m_heading;
    QLineEdit* m_fileName;
    QPlainTextEdit* m_example;
};

} // namespace zelkora
