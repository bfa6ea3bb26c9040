#pragma once

#include "duplicates/DuplicateFinder.h"

#include <QDialog>
#include <functional>

class QPushButton;
class QTreeWidget;

namespace zelkora {

// The groups of "Doppelte Videos suchen", largest waste first: per group its kind and what the
// copies take, per copy the disk (and where it is mounted now, or "nicht verbunden"), folder,
// name, size, play time and thumbnail. "Inhalt prüfen" hands the groups to the check it is
// given; "Alle außer dem ersten markieren" ends the dialog with the ticked groups chosen.
class DuplicatesDialog : public QDialog
{
    Q_OBJECT
public:
    using Check = std::function<bool(std::vector<DuplicateFinder::Group>* groups)>;

    DuplicatesDialog(std::vector<DuplicateFinder::Group> groups, Check check, QWidget* parent = nullptr);

    const std::vector<DuplicateFinder::Group>& groups() const { return m_groups; }
    // The groups whose box is ticked.
    std::vector<DuplicateFinder::Group> tickedGroups() const;
    QTreeWidget* tree() const { return m_tree; }
    void checkContent();

private:
    void fill();

    std::vector<DuplicateFinder::Group> m_groups;
    Check m_check;
    QTreeWidget* m_tree;
    QPushButton* m_checkButton = nullptr;
    QPushButton* m_mark = nullptr;
};

} // namespace zelkora
