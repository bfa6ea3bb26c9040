#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;

namespace zelkora {

// "Einträge aus der Liste entfernen / Originaldateien löschen": confirms the removal of the
// marked rows and offers to delete the files too, behind a second question.
class CDlgDelete : public QDialog
{
    Q_OBJECT
public:
    CDlgDelete(const QString& question, QWidget* parent = nullptr);

    bool deleteFiles() const { return m_deleteFiles; }
    QCheckBox* deleteFilesBox() const { return m_box; }

    void accept() override;

private:
    QCheckBox* m_box;
    bool m_deleteFiles = false;
};

} // namespace zelkora
