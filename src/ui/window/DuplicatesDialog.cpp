/*
 * Shows groups of duplicate videos as a two-level tree, one ticked heading per group with its
 * copies below. Each heading stores its group's index in m_groups, and tickedGroups() uses that
 * index to turn ticks back into groups. Tree and vector therefore have to change together:
 * checkContent() replaces the groups and rebuilds the tree at once. The mark button follows the
 * ticks and is enabled only while at least one group is ticked.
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
#include <QTreeWidget>
#include <QVBoxLayout>

namespace zelkora {

namespace {

// The order has to match the header labels set in the constructor, as the values serve as column
// numbers.
enum Column { Disk, Folder, Name, Size, Duration };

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
                             QStringLiteral("Größe"), QStringLiteral("Spieldauer")});
    m_tree->setIconSize(QSize(80, 45));
    auto* buttons = new QDialogButtonBox(this);
    m_checkButton = buttons->addButton(QStringLiteral("Inhalt prüfen"), QDialogButtonBox::ActionRole);
    // The accept role makes this button end the dialog through accept(), while the check button's
    // action role leaves it open.
    m_mark = buttons->addButton(QStringLiteral("Alle außer dem ersten markieren"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QDialogButtonBox::Close);
    connect(m_checkButton, &QPushButton::clicked, this, &DuplicatesDialog::checkContent);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Filling the tree already triggers this handler, so m_mark has to exist before fill() runs.
    connect(m_tree, &QTreeWidget::itemChanged, this, [this] { m_mark->setEnabled(!tickedGroups().empty()); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(m_tree, 1);
    layout->addWidget(buttons);
    resize(980, 520);
    fill();
}

// Builds the tree anew from m_groups. All groups start ticked, so earlier choices of the user are
// lost on a refill.
void DuplicatesDialog::fill()
{
    m_tree->clear();
    for (size_t g = 0; g < m_groups.size(); ++g) {
        const DuplicateFinder::Group& group = m_groups[g];
        auto* top = new QTreeWidgetItem(m_tree);
        QString title = QStringLiteral("%1 – %2, %3 in den Kopien")
                            .arg(DuplicateFinder::kindText(group.kind),
                                 GermanNumbers::counted(qint64(group.members.size()), "Eintrag", "Einträge"),
                                 GermanNumbers::size(group.wasted));
        if (group.pictures == DuplicateFinder::Pictures::Different)
            title += QStringLiteral(" (Miniaturbilder verschieden)");
        top->setText(Disk, title);
        top->setFirstColumnSpanned(true);
        top->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        top->setCheckState(Disk, Qt::Checked);
        // The index into m_groups, read back by tickedGroups(). It holds only until m_groups is
        // replaced, after which the tree must be refilled.
        top->setData(Disk, Qt::UserRole, qulonglong(g));
        for (const DuplicateFinder::Member& m : group.members) {
            auto* row = new QTreeWidgetItem(top);
            row->setText(Disk, DuplicateFinder::diskText(m));
            row->setText(Folder, QDir::toNativeSeparators(m.entry->effectiveDirectory()));
            row->setText(Name, m.entry->fileName);
            row->setText(Size, GermanNumbers::size(m.size));
            row->setText(Duration, ListColumns::cellText(*m.entry, 3));
            row->setTextAlignment(Size, Qt::AlignRight | Qt::AlignVCenter);
            if (!m.thumbnail.isEmpty())
                row->setIcon(Name, QPixmap::fromImage(QImage::fromData(m.thumbnail, "JPEG")));
            // Without the checkable flag a copy has no box: the choice is made per group, not per
            // copy.
            row->setFlags(Qt::ItemIsEnabled);
        }
        top->setExpanded(true);
    }
    // Duration is the last column, so a column added after it needs this bound moved.
    for (int c = 0; c <= Duration; ++c)
        m_tree->resizeColumnToContents(c);
    m_mark->setEnabled(!tickedGroups().empty());
}

// Returns copies of the groups in tree order, so the result stays valid when m_groups is replaced
// later.
std::vector<DuplicateFinder::Group> DuplicatesDialog::tickedGroups() const
{
    std::vector<DuplicateFinder::Group> ticked;
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* top = m_tree->topLevelItem(i);
        if (top->checkState(Disk) == Qt::Checked)
            ticked.push_back(m_groups[size_t(top->data(Disk, Qt::UserRole).toULongLong())]);
    }
    return ticked;
}

// The check works on a copy. If it returns false, or none was given, both the groups and the
// user's ticks stay as they were.
void DuplicatesDialog::checkContent()
{
    std::vector<DuplicateFinder::Group> checked = m_groups;
    if (m_check && m_check(&checked)) {
        m_groups = std::move(checked);
        fill();
    }
}

} // namespace zelkora
