/*
 * Shows the drives of the machine in a read-only table. The constructor does all the work: it
 * takes the headings and rows from DriveInformation, fills the cells and sets the column widths.
 * The rows are a snapshot, so drives added while the dialog is open do not appear.
 */
#include "CDlgLaufwerke.h"

#include "media/DriveInformation.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zelkora {

CDlgLaufwerke::CDlgLaufwerke(QWidget* parent) : QDialog(parent), m_table(new QTableWidget(this))
{
    setWindowTitle(QStringLiteral("Laufwerksinformationen"));
    setObjectName(QStringLiteral("CDlgLaufwerke"));
    setSizeGripEnabled(true);
    resize(1000, 360);
    // Has no text; it only keeps a 50 pixel band free above the table.
    auto* titleLine = new QLabel(this);
    titleLine->setFixedHeight(50);

    const QStringList headings = DriveInformation::headings();
    m_table->setColumnCount(int(headings.size()));
    m_table->setHorizontalHeaderLabels(headings);
    m_table->verticalHeader()->hide();
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setShowGrid(true);
    m_table->horizontalHeader()->setSectionsMovable(true);
    m_table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    // Columns right-aligned: component size, serial, total, free.
    const QList<int> right{5, 6, 8, 9};
    const std::vector<DriveInformation::Row> rows = DriveInformation::collect();
    // The row count must be set before the cells, since setItem needs an existing row.
    m_table->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        const DriveInformation::Row& d = rows[size_t(r)];
        // The order must match DriveInformation::headings(), and the column numbers in right and
        // widths count along it; a new column means changing all of them.
        const QStringList cells{d.root, d.typeText, d.busColumn(), d.volumeName, d.fileSystem,
                                d.componentSize, d.serial, d.attributes, d.total, d.free};
        for (int c = 0; c < int(cells.size()); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            item->setTextAlignment(int((right.contains(c) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
            m_table->setItem(r, c, item);
        }
    }
    // -1 leaves a column at the width of its contents.
    const int widths[] = {40, 90, 250, 90, -1, -1, -1, -1, 90, 90};
    // The given widths, widened where the contents of this machine need more.
    for (int c = 0; c < m_table->columnCount(); ++c) {
        m_table->resizeColumnToContents(c);
        // columnWidth returns the content width just set: in column 1, contents of 70 give 90,
        // contents of 120 stay at 120.
        if (widths[c] > 0)
            m_table->setColumnWidth(c, std::max(widths[c], m_table->columnWidth(c)));
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 0, 8, 8);
    layout->addWidget(titleLine);
    layout->addWidget(m_table, 1);
}

} // namespace zelkora
