/*
 * Edits a private copy of the file-type table through a grid in which row r stands for element r
 * of the copy. fill() writes the copy into the grid and takeEdits() reads the grid back. Adding,
 * deleting and moving rows follow one order: read back, change the copy, fill again; skipping the
 * first step would lose what the user typed. The caller's table is never written here, so the
 * caller has to fetch the result through table() after the dialog ends.
 */
#include "CDlgDatentypen.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zelkora {

const QString CDlgDatentypen::kExplanation = QStringLiteral(
    "Hier werden die zu verwendenden Datentypen festgelegt.\n\nAktiv:\tEs werden nur aktive Zeilen im Menü "
    "angezeigt.\nAnzeigetext:\tDieser Text wird im Menü angezeigt.\nDateierweiterungen:\tEs werden nur Dateien "
    "mit diesen Dateierweiterungen berücksichtigt.\n\tMehrere Dateierweiterungen mit Semikolon abtrennen.\n\tWird "
    "keine Dateierweiterung angegeben, so wird der Anzeigetext als Dateierweiterung verwendet.\nTrennstrich:\tEs "
    "wird an dieser Stelle ein Trennstrich eingefügt.\nTooltip:\tWird im Menü angezeigt, wenn mit der Maus "
    "darübergefahren wird.\n\nÄndern von Spalteninhalten in einer Zeile:\nDie Zeile zuerst markieren. Dann in der "
    "markierten Zeile den Spalteninhalt mit der linken Maus anklicken.\nDer neue Inhalt wird mit der Taste RETURN "
    "übernommen. Ein Checkboxinhalt wird sofort geändert !\n");

namespace {

// The order has to match the header labels and the widths array in the constructor, which are
// given by position.
enum Column { Active, MenuText, Extensions, Separator, Tooltip };

// Leaves out Qt::ItemIsEditable, so a click toggles the box and opens no text editor in the cell.
// The caller passes the item to setItem(), which makes the grid its owner.
QTableWidgetItem* checkItem(bool on)
{
    auto* item = new QTableWidgetItem;
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    return item;
}

} // namespace

CDlgDatentypen::CDlgDatentypen(const CFileTypenDataArray& table, QWidget* parent)
    : QDialog(parent), m_copy(table), m_grid(new QTableWidget(this))
{
    setObjectName(QStringLiteral("CDlgDatentypen"));
    setWindowTitle(QStringLiteral("Datentypen"));
    setSizeGripEnabled(true);
    setMinimumSize(300, 460);
    resize(640, 640);

    auto* explanation = new QLabel(kExplanation, this);
    explanation->setWordWrap(true);
    m_grid->setColumnCount(5);
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Aktiv"), QStringLiteral("Anzeigetext"),
                                       QStringLiteral("Dateierweiterungen"), QStringLiteral("Trennstrich"),
                                       QStringLiteral("Tooltip")});
    // Each width gets 20 added, so the first column is 60 wide and the third 140. The last column
    // stretches to fill the remaining space whatever its entry says.
    const int widths[] = {40, 80, 120, 70, 150};
    for (int c = 0; c < 5; ++c)
        m_grid->setColumnWidth(c, widths[c] + 20);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->verticalHeader()->hide();
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // A text cell is edited with a click into the selected row; Return takes the text over.
    m_grid->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);

    const auto button = [this](const QString& text, const QString& tip) {
        auto* b = new QPushButton(text, this);
        b->setToolTip(tip);
        return b;
    };
    QPushButton* add = button(QStringLiteral("Neu"), QStringLiteral("Es wird eine neue Zeile am Ende der Liste eingefügt."));
    QPushButton* remove = button(QStringLiteral("Löschen"), QStringLiteral("Alle markierten Zeilen werden OHNE Nachfrage gelöscht."));
    QPushButton* up = button(QStringLiteral("Auf"), QStringLiteral("Alle markierten Zeilen werden um eine Zeile nach oben verschoben."));
    QPushButton* down = button(QStringLiteral("Ab"), QStringLiteral("Alle markierten Zeilen werden um eine Zeile nach unten verschoben."));
    QPushButton* defaults = button(QStringLiteral("Standard"), QStringLiteral("Es wird der Anfangszustand hergestellt."));
    connect(add, &QPushButton::clicked, this, &CDlgDatentypen::newRow);
    connect(remove, &QPushButton::clicked, this, &CDlgDatentypen::deleteSelected);
    connect(up, &QPushButton::clicked, this, [this] { moveSelected(true); });
    connect(down, &QPushButton::clicked, this, [this] { moveSelected(false); });
    connect(defaults, &QPushButton::clicked, this, &CDlgDatentypen::restoreDefaults);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Ok)->setToolTip(QStringLiteral("Die in der Liste stehenden Einträge werden für das Menü übernommen."));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    buttons->button(QDialogButtonBox::Cancel)->setToolTip(QStringLiteral("Es werden keine Änderungen übernommen."));
    // The grid has to be read back before accept(), because the caller reads table() once the
    // dialog has returned and would otherwise miss edits made since the last button press.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        takeEdits();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* side = new QVBoxLayout;
    for (QPushButton* b : {add, remove, up, down, defaults})
        side->addWidget(b);
    side->addStretch(1);
    auto* middle = new QHBoxLayout;
    middle->addWidget(m_grid, 1);
    middle->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(explanation);
    layout->addLayout(middle, 1);
    layout->addWidget(buttons);

    // Runs before fill() so that appended rows appear in the grid at once. The flag lets the
    // caller keep them even when the user cancels.
    m_appended = m_copy.appendMissingDefaults();
    fill({0});
}

// Rebuilds all cells from the copy and then marks the given rows. Item pointers taken earlier are
// dead afterwards, since setItem() deletes the item it replaces. Text typed into the grid but not
// yet read back is overwritten.
void CDlgDatentypen::fill(const std::vector<int>& selectRows)
{
    m_grid->setRowCount(int(m_copy.size()));
    for (int r = 0; r < int(m_copy.size()); ++r) {
        const CFileTypenData& row = m_copy[size_t(r)];
        m_grid->setItem(r, Active, checkItem(row.active));
        m_grid->setItem(r, MenuText, new QTableWidgetItem(row.menuText));
        m_grid->setItem(r, Extensions, new QTableWidgetItem(row.extensions));
        m_grid->setItem(r, Separator, checkItem(row.separator));
        m_grid->setItem(r, Tooltip, new QTableWidgetItem(row.tooltip));
    }
    m_grid->clearSelection();
    // Rows outside the grid are skipped, so fill({0}) is harmless on an empty table. Selecting
    // through the model adds each row to those already marked, which a block of moved rows needs.
    for (int r : selectRows) {
        if (r >= 0 && r < m_grid->rowCount())
            m_grid->selectionModel()->select(m_grid->model()->index(r, 0),
                                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // The emptiness test has to come first, as front() on an empty vector is undefined.
    if (!selectRows.empty() && selectRows.front() < m_grid->rowCount())
        m_grid->scrollToItem(m_grid->item(selectRows.front(), 0));
}

// Relies on grid and copy having the same row order, so it must run before the copy is rearranged.
// The double bound keeps the loop inside both if their lengths differ.
void CDlgDatentypen::takeEdits()
{
    for (int r = 0; r < m_grid->rowCount() && size_t(r) < m_copy.size(); ++r) {
        CFileTypenData& row = m_copy[size_t(r)];
        row.active = m_grid->item(r, Active)->checkState() == Qt::Checked;
        // Menu text and extensions are stored in upper case, so "mp4;mkv" becomes "MP4;MKV". The
        // tooltip keeps the user's spelling.
        row.menuText = m_grid->item(r, MenuText)->text().toUpper();
        row.extensions = m_grid->item(r, Extensions)->text().toUpper();
        row.separator = m_grid->item(r, Separator)->checkState() == Qt::Checked;
        row.tooltip = m_grid->item(r, Tooltip)->text();
    }
}

// The selection model promises no particular order, so the rows are sorted: marking row 5 and then
// row 2 gives {2, 5}.
std::vector<int> CDlgDatentypen::selectedRows() const
{
    std::vector<int> rows;
    for (const QModelIndex& i : m_grid->selectionModel()->selectedRows())
        rows.push_back(i.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

void CDlgDatentypen::newRow()
{
    takeEdits();
    m_copy.appendNewRow();
    // The new row is the last one: with 12 rows before, the size is now 13 and row 12 is marked
    // and scrolled into view.
    fill({int(m_copy.size()) - 1});
}

void CDlgDatentypen::deleteSelected()
{
    // Edits are matched by row number. Reading them after the removal would put the text of a
    // deleted row into the one that moved up.
    takeEdits();
    m_copy.removeRows(selectedRows());
    // Nothing stays marked, so a second press of the button passes an empty list of rows.
    fill({});
}

void CDlgDatentypen::moveSelected(bool up)
{
    takeEdits();
    const std::vector<int> rows = selectedRows();
    // The move returns the rows to mark afterwards, so pressing the button repeatedly carries the
    // same block along.
    fill(up ? m_copy.moveUp(rows) : m_copy.moveDown(rows));
}

// Pending edits are not read back, since the whole copy is replaced. The caller's table still
// changes only after OK, so Cancel undoes this too.
void CDlgDatentypen::restoreDefaults()
{
    m_copy = CFileTypenDataArray::defaults();
    fill({0});
}

} // namespace zelkora
