/*
 * Shows groups of likely duplicate videos as a two-level tree: a group row with a tick box and a
 * title, and below it one row per copy with a box for the one to keep. m_groups holds the data,
 * and the items carry indexes into it, so fill() has to rebuild the tree whenever the groups are
 * replaced. Clicks arrive in itemChanged(), which either moves the kept copy or refreshes the mark
 * button. Ticks live only in the tree and are read back by tickedGroups().
 */
#include "DuplicatesDialog.h"

#include "model/CListData.h"
#include "model/GermanNumbers.h"
#include "catalog/ListColumns.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace zelkora {

namespace {

// The order matches the header labels. Group rows use Disk for both their title and their tick
// box, and Keep has to stay last because fill() sizes the columns from 0 up to it.
enum Column { Disk, Folder, Name, Size, Duration, Keep };

// Positions in m_groups and in a group's members. A group row stores its index under Disk, a
// copy's row stores both under Keep, and readers must ask the same column.
constexpr int kGroupRole = Qt::UserRole;
constexpr int kMemberRole = Qt::UserRole + 1;

} // namespace

DuplicatesDialog::DuplicatesDialog(std::vector<DuplicateFinder::Group> groups, Check check, QWidget* parent)
    : QDialog(parent), m_groups(std::move(groups)), m_check(std::move(check)), m_tree(new QTreeWidget(this))
{
    setWindowTitle(QStringLiteral("Doppelte Videos suchen"));
    auto* text = new QLabel(QStringLiteral("Gefunden aus dem, was der Katalog weiß, auch für Platten, die nicht "
                                           "verbunden sind. „Inhalt prüfen“ liest die erreichbaren Dateien."),
                            this);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    m_tree->setObjectName(QStringLiteral("duplicateGroups"));
    m_tree->setHeaderLabels({QStringLiteral("Datenträger"), QStringLiteral("Verzeichnis"), QStringLiteral("Dateiname"),
                             QStringLiteral("Größe"), QStringLiteral("Spieldauer"), QStringLiteral("Behalten")});
    m_tree->setIconSize(QSize(80, 45));
    auto* buttons = new QDialogButtonBox(this);
    // An action role leaves the dialog open, so the check can replace the groups in place; the
    // accept role below ends it with Accepted.
    m_checkButton = buttons->addButton(QStringLiteral("Inhalt prüfen"), QDialogButtonBox::ActionRole);
    m_mark = buttons->addButton(QStringLiteral("Alle außer den behaltenen markieren"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QDialogButtonBox::Close);
    connect(m_checkButton, &QPushButton::clicked, this, &DuplicatesDialog::checkContent);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_tree, &QTreeWidget::itemChanged, this, &DuplicatesDialog::itemChanged);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(m_tree, 1);
    layout->addWidget(buttons);
    resize(980, 520);
    // Comes last because fill() also sets the state of m_mark, which must exist by then.
    fill();
}

// Throws away the ticks and rows of the old tree and starts again from m_groups. Group rows and
// copies are added in vector order, so row number and index agree, which updateGroupTitle() and
// setKeep() rely on.
void DuplicatesDialog::fill()
{
    // Filled without a signal per cell: each would run the slot of a changed item.
    const QSignalBlocker quiet(m_tree);
    m_tree->clear();
    for (size_t g = 0; g < m_groups.size(); ++g) {
        const DuplicateFinder::Group& group = m_groups[g];
        auto* top = new QTreeWidgetItem(m_tree);
        // Works only on an item that already belongs to a tree, which the constructor above took
        // care of.
        top->setFirstColumnSpanned(true);
        top->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        // Re-encodings that no pair of thumbnails confirms may be different recordings of the
        // same length (one-minute files of a dashcam): the user ticks them after a look.
        const bool confirmed = group.kind != DuplicateFinder::Kind::Reencoded
                               || group.pictures == DuplicateFinder::Pictures::Alike;
        // For example, a re-encoded group with unknown pictures starts unticked, while a group of
        // another kind starts ticked whatever its pictures say.
        top->setCheckState(Disk, confirmed ? Qt::Checked : Qt::Unchecked);
        top->setData(Disk, kGroupRole, qulonglong(g));
        for (size_t i = 0; i < group.members.size(); ++i) {
            const DuplicateFinder::Member& m = group.members[i];
            auto* row = new QTreeWidgetItem(top);
            row->setText(Disk, DuplicateFinder::diskText(m));
            row->setText(Folder, QDir::toNativeSeparators(m.entry->effectiveDirectory()));
            row->setText(Name, m.entry->fileName);
            row->setText(Size, GermanNumbers::size(m.size));
            row->setText(Duration, ListColumns::cellText(*m.entry, 3));
            row->setTextAlignment(Size, Qt::AlignRight | Qt::AlignVCenter);
            if (!m.thumbnail.isEmpty())
                row->setIcon(Name, QPixmap::fromImage(QImage::fromData(m.thumbnail, "JPEG")));
            row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            row->setCheckState(Keep, i == group.keep ? Qt::Checked : Qt::Unchecked);
            row->setData(Keep, kGroupRole, qulonglong(g));
            row->setData(Keep, kMemberRole, qulonglong(i));
        }
        updateGroupTitle(g);
        top->setExpanded(true);
    }
    // Sized after the groups are expanded, so that the copies' rows count towards the widths.
    for (int c = 0; c <= Keep; ++c)
        m_tree->resizeColumnToContents(c);
    // The blocked signals kept itemChanged() from doing this during the filling.
    updateMarkButton();
}

void DuplicatesDialog::updateGroupTitle(size_t g)
{
    const DuplicateFinder::Group& group = m_groups[g];
    QTreeWidgetItem* top = m_tree->topLevelItem(int(g));
    QString title = QStringLiteral("%1 – %2, %3 in den Kopien")
                        .arg(DuplicateFinder::kindText(group.kind),
                             GermanNumbers::counted(qint64(group.members.size()), "Eintrag", "Einträge"),
                             GermanNumbers::size(group.wasted));
    // Differing pictures are reported for every kind of group. Unknown ones are mentioned only for
    // re-encodings, the kind that depends on pictures for its tick.
    if (group.pictures == DuplicateFinder::Pictures::Different)
        title += QStringLiteral(" (Miniaturbilder verschieden)");
    else if (group.kind == DuplicateFinder::Kind::Reencoded && group.pictures == DuplicateFinder::Pictures::Unknown)
        title += QStringLiteral(" (nicht durch Miniaturbilder bestätigt: vielleicht verschiedene Aufnahmen gleicher Länge)");
    // Changing the text would otherwise run itemChanged(). When called from fill(), where signals
    // are already blocked, the end of this blocker restores that blocked state rather than
    // switching them on.
    const QSignalBlocker quiet(m_tree);
    top->setText(Disk, title);
}

void DuplicatesDialog::itemChanged(QTreeWidgetItem* item, int column)
{
    // Only copies have a parent. A change on a group row is its tick, which matters to the mark
    // button alone.
    if (item->parent() && column == Keep) {
        const size_t g = size_t(item->data(Keep, kGroupRole).toULongLong());
        const size_t m = size_t(item->data(Keep, kMemberRole).toULongLong());
        // One kept member per group, always: a click on another moves it there, a click on the
        // kept one leaves it kept.
        setKeep(g, item->checkState(Keep) == Qt::Checked ? m : m_groups[g].keep);
        return;
    }
    updateMarkButton();
}

// Stores the choice first, then makes the boxes follow it, then rewrites the title, whose figure
// for the copies is read from the group again. With three copies and member 2 chosen, rows 0 and 1
// are cleared and row 2 is ticked. Indexes out of range change nothing.
void DuplicatesDialog::setKeep(size_t g, size_t member)
{
    if (g >= m_groups.size() || member >= m_groups[g].members.size())
        return;
    m_groups[g].setKeep(member);
    QTreeWidgetItem* top = m_tree->topLevelItem(int(g));
    {
        // Without this, each box set here would call itemChanged() and through it this method
        // again.
        const QSignalBlocker quiet(m_tree);
        for (int i = 0; i < top->childCount(); ++i)
            top->child(i)->setCheckState(Keep, size_t(i) == member ? Qt::Checked : Qt::Unchecked);
    }
    updateGroupTitle(g);
}

// Marking needs at least one ticked group; the loop stops at the first it finds. An empty tree
// disables the button.
void DuplicatesDialog::updateMarkButton()
{
    bool any = false;
    for (int i = 0; i < m_tree->topLevelItemCount() && !any; ++i)
        any = m_tree->topLevelItem(i)->checkState(Disk) == Qt::Checked;
    m_mark->setEnabled(any);
}

// Returns copies in tree order, each with the member the user last chose to keep.
std::vector<DuplicateFinder::Group> DuplicatesDialog::tickedGroups() const
{
    std::vector<DuplicateFinder::Group> ticked;
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* top = m_tree->topLevelItem(i);
        if (top->checkState(Disk) == Qt::Checked)
            ticked.push_back(m_groups[size_t(top->data(Disk, kGroupRole).toULongLong())]);
    }
    return ticked;
}

// Hands the check a copy, so a check that returns false leaves groups, ticks and choices alone.
// After a successful one the tree is rebuilt: ticks return to their defaults and the kept members
// are those of the returned groups.
void DuplicatesDialog::checkContent()
{
    std::vector<DuplicateFinder::Group> checked = m_groups;
    if (m_check && m_check(&checked)) {
        m_groups = std::move(checked);
        fill();
    }
}

} // namespace zelkora
