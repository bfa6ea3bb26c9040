#pragma once

#include <QDialog>
#include <functional>

class QCheckBox;
class QLabel;

namespace zelkora {

// "Einträge aus der Liste entfernen / Originaldateien löschen": confirms the removal of the
// marked rows and offers to move the files into the Trash too, behind a second question that
// says how many of them lie on disks without a Trash and would be deleted for good.
class CDlgDelete : public QDialog
{
    Q_OBJECT
public:
    // withoutTrash: asked when the files are to go, how many of them have no Trash.
    CDlgDelete(const QString& question, std::function<int()> withoutTrash, QWidget* parent = nullptr);

    bool deleteFiles() const { return m_deleteFiles; }
    QCheckBox* deleteFilesBox() const { return m_box; }

    void accept() override;

private:
    QCheckBox* m_box;
    std::function<int()> m_withoutTrash;
    bool m_deleteFiles = false;
};

} // namespace zelkora
