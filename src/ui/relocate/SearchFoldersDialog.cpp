/*
 * Lets the user edit a list of folders before a search starts. Each row holds its folder twice:
 * with native separators for display, and unchanged under Qt::UserRole, which is what folders()
 * returns and addFolder() compares against. The constructor fills the list first, then creates the
 * buttons, connects the model's row signals and calls updateButtons() once, because the rows added
 * earlier were not signalled to it.
 */
#include "SearchFoldersDialog.h"

#include "widgets/Prompt.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelkora {

SearchFoldersDialog::SearchFoldersDialog(const QStringList& folders, int missing, QWidget* parent)
    : QDialog(parent), m_list(new QListWidget(this))
{
    setWindowTitle(QStringLiteral("Verschobene Dateien suchen"));
    // The inner text is completed before it goes into the sentence, so verb and noun agree: 1
    // gives "1 Datei wird nicht gefunden", 3 gives "3 Dateien werden nicht gefunden".
    auto* text = new QLabel(QStringLiteral("%1 nicht gefunden. In diesen Ordnern (mit allen Unterordnern) "
                                           "wird nach ihnen gesucht:")
                                .arg(missing == 1 ? QStringLiteral("1 Datei wird")
                                                  : QStringLiteral("%1 Dateien werden").arg(missing)),
                            this);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    m_list->setObjectName(QStringLiteral("searchFolders"));
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    for (const QString& f : folders)
        addFolder(f);
    auto* add = new QPushButton(QStringLiteral("Ordner hinzufügen …"), this);
    auto* remove = new QPushButton(QStringLiteral("Entfernen"), this);
    remove->setObjectName(QStringLiteral("removeFolder"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_search = buttons->button(QDialogButtonBox::Ok);
    m_search->setText(QStringLiteral("Suchen"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(add, &QPushButton::clicked, this, &SearchFoldersDialog::chooseFolder);
    connect(remove, &QPushButton::clicked, this, &SearchFoldersDialog::removeSelected);
    connect(m_list->model(), &QAbstractItemModel::rowsInserted, this, &SearchFoldersDialog::updateButtons);
    connect(m_list->model(), &QAbstractItemModel::rowsRemoved, this, &SearchFoldersDialog::updateButtons);

    auto* side = new QVBoxLayout;
    side->addWidget(add);
    side->addWidget(remove);
    side->addStretch();
    auto* middle = new QHBoxLayout;
    middle->addWidget(m_list, 1);
    middle->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addLayout(middle);
    layout->addWidget(buttons);
    resize(640, 320);
    updateButtons();
}

QStringList SearchFoldersDialog::folders() const
{
    QStringList all;
    for (int i = 0; i < m_list->count(); ++i)
        all << m_list->item(i)->data(Qt::UserRole).toString();
    return all;
}

void SearchFoldersDialog::addFolder(const QString& folder)
{
    // The comparison is exact, on the stored string and not on the displayed one. An empty or
    // already listed folder leaves the list as it is.
    if (folder.isEmpty() || folders().contains(folder))
        return;
    // Constructing the item with m_list inserts it at once, so rowsInserted fires before the
    // folder is stored in the next line. A slot that reads folders() at that moment would get an
    // empty string for this row; updateButtons() only counts rows.
    auto* item = new QListWidgetItem(QDir::toNativeSeparators(folder), m_list);
    item->setData(Qt::UserRole, folder);
}

void SearchFoldersDialog::chooseFolder()
{
    QFileDialog dialog(this, QStringLiteral("Ordner zum Durchsuchen"));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (Prompt::exec(dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        addFolder(dialog.selectedFiles().front());
}

void SearchFoldersDialog::removeSelected()
{
    // Deleting a QListWidgetItem also takes it out of its list. selectedItems() returns a separate
    // list of pointers, so the removals do not disturb the loop.
    qDeleteAll(m_list->selectedItems());
    updateButtons();
}

void SearchFoldersDialog::updateButtons()
{
    if (m_search)
        m_search->setEnabled(m_list->count() > 0);
}

} // namespace zelkora
