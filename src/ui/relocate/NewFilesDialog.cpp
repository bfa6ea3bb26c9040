/*
 * Shows the result of a folder scan as a two-level tree and returns the files the user leaves
 * ticked. Folders are top-level rows and files their children; each row carries its full path as
 * user data, because the visible text is shortened or extended for reading. Each change of an item
 * recomputes whether the accept button is available, using the same walk over the tree that
 * delivers the result.
 */
#include "NewFilesDialog.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace zelkora {

// Copies what it needs from the folders into tree items, so the scan result is not referred to
// after construction.
NewFilesDialog::NewFilesDialog(const std::vector<NewFileScan::Folder>& folders, QWidget* parent)
    : QDialog(parent), m_tree(new QTreeWidget(this))
{
    setWindowTitle(QStringLiteral("Neue Dateien suchen"));
    int count = 0;
    for (const auto& f : folders)
        count += int(f.found.size());
    // The inner text picks singular or plural: 1 gives "1 neue Datei", 5 gives "5 neue Dateien".
    // With a count of 0 the tree may still list unreachable folders.
    auto* text = new QLabel(count == 0 ? QStringLiteral("In den Ordnern des Katalogs gibt es keine neuen Dateien.")
                                       : QStringLiteral("%1 in den Ordnern des Katalogs. Angehakte werden mit "
                                                        "„Hinzufügen“ aufgenommen wie beim Hineinziehen.")
                                             .arg(count == 1 ? QStringLiteral("1 neue Datei")
                                                             : QStringLiteral("%1 neue Dateien").arg(count)),
                            this);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    m_tree->setObjectName(QStringLiteral("newFiles"));
    m_tree->setHeaderLabels({QStringLiteral("Ordner und Dateien")});
    m_tree->header()->setStretchLastSection(true);
    for (const auto& f : folders) {
        // A folder with neither new files nor an error would be an empty row, so it is left out.
        if (f.found.empty() && f.unreachable.isEmpty())
            continue;
        auto* folder = new QTreeWidgetItem(m_tree);
        folder->setData(0, Qt::UserRole, f.path);
        if (!f.unreachable.isEmpty()) {
            folder->setText(0, QStringLiteral("%1 – nicht erreichbar: %2").arg(QDir::toNativeSeparators(f.path), f.unreachable));
            // Without the checkable flag and without children, this row is information only and
            // adds nothing to the ticked paths.
            folder->setFlags(Qt::ItemIsEnabled);
            folder->setForeground(0, palette().color(QPalette::Disabled, QPalette::Text));
            continue;
        }
        folder->setText(0, QDir::toNativeSeparators(f.path));
        // The automatic tristate derives the folder's box from its files and passes a click on it
        // down to them, so no state is set here.
        folder->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate);
        // Cutting off as many characters as the folder path has leaves the relative part:
        // "D:/Videos/a.mp4" under "D:/Videos" becomes "/a.mp4", then gets native separators.
        for (const auto& [path, isDvd] : f.found) {
            auto* file = new QTreeWidgetItem(folder);
            file->setText(0, QDir::toNativeSeparators(path.mid(f.path.size()))
                                 + (isDvd ? QStringLiteral(" (DVD-Ordner)") : QString()));
            file->setData(0, Qt::UserRole, path);
            file->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            // Everything starts ticked, so accepting at once takes all files found.
            file->setCheckState(0, Qt::Checked);
        }
        folder->setExpanded(true);
    }
    // Connected after the tree is filled: the slot uses the button pointer, which is still null
    // while the items are being created.
    connect(m_tree, &QTreeWidget::itemChanged, this, &NewFilesDialog::updateButton);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_add = buttons->button(QDialogButtonBox::Ok);
    m_add->setText(QStringLiteral("Hinzufügen"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(m_tree, 1);
    layout->addWidget(buttons);
    resize(700, 420);
    updateButton();
}

// Only children are looked at; a folder's own path is never returned, even when its box is fully
// ticked.
QStringList NewFilesDialog::tickedPaths() const
{
    QStringList paths;
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* folder = m_tree->topLevelItem(i);
        for (int j = 0; j < folder->childCount(); ++j) {
            if (folder->child(j)->checkState(0) == Qt::Checked)
                paths << folder->child(j)->data(0, Qt::UserRole).toString();
        }
    }
    return paths;
}

void NewFilesDialog::updateButton()
{
    m_add->setEnabled(!tickedPaths().isEmpty());
}

} // namespace zelkora
