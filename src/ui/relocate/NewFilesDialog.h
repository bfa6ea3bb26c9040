#pragma once

#include "relocate/NewFileScan.h"

#include <QDialog>

class QPushButton;
class QTreeWidget;

namespace zelkora {

// What "Neue Dateien suchen" found: the new files grouped by folder, each with a check box (a
// folder's box ticks all of it), and the folders that could not be read with the reason.
// "Hinzufügen" hands back the ticked paths.
class NewFilesDialog : public QDialog
{
    Q_OBJECT
public:
    NewFilesDialog(const std::vector<NewFileScan::Folder>& folders, QWidget* parent = nullptr);

    QStringList tickedPaths() const;
    QTreeWidget* tree() const { return m_tree; }

private:
    void updateButton();

    QTreeWidget* m_tree;
    QPushButton* m_add = nullptr;
};

} // namespace zelkora
