#pragma once

#include "duplicates/DuplicateFinder.h"

#include <QDialog>
#include <functional>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace zelkora {

// The groups of "Doppelte Videos suchen", largest waste first: per group its kind and what the
// copies take, per copy the disk (and where it is mounted now, or "nicht verbunden"), folder,
// name, size, play time and thumbnail, and which one is kept ("Behalten", one per group, the
// likely original unless the user picks another). "Inhalt prüfen" hands the groups to the check
// it is given; "Alle außer den behaltenen markieren" ends the dialog with the ticked groups
// chosen. Re-encodings that no thumbnails confirm are offered unticked.
class DuplicatesDialog : public QDialog
{
    Q_OBJECT
public:
    using Check = std::function<bool(std::vector<DuplicateFinder::Group>* groups)>;

    DuplicatesDialog(std::vector<DuplicateFinder::Group> groups, Check check, QWidget* parent = nullptr);

    const std::vector<DuplicateFinder::Group>& groups() const { return m_groups; }
    // The groups whose box is ticked, each with the member kept.
    std::vector<DuplicateFinder::Group> tickedGroups() const;
    // Keeps another member of a group (as a click into its "Behalten" box does).
    void setKeep(size_t group, size_t member);
    QTreeWidget* tree() const { return m_tree; }
    void checkContent();

private:
    void fill();
    void itemChanged(QTreeWidgetItem* item, int column);
    void updateGroupTitle(size_t group);
    void updateMarkButton();

    std::vector<DuplicateFinder::Group> m_groups;
    Check m_check;
    QTreeWidget* m_tree;
    QPushButton* m_checkButton = nullptr;
    QPushButton* m_mark = nullptr;
};

} // namespace zelkora
