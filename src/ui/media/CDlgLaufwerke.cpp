/*
 * Shows one snapshot of the drive information in a read-only table. Everything happens in the
 * constructor: the rows are collected, turned into cells, the columns fitted to their content, and
 * the window size worked out from the result. Nothing updates the table later, so a new dialog is
 * needed to see changed drives.
 */
#include "CDlgLaufwerke.h"

#include "media/DriveInformation.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zelkora {

CDlgLaufwerke::CDlgLaufwerke(QWidget* parent) : QDialog(parent), m_table(new QTableWidget(this))
{
    setWindowTitle(QStringLiteral("Laufwerksinformationen"));
    setObjectName(QStringLiteral("CDlgLaufwerke"));
    setSizeGripEnabled(true);

    const QStringList headings = DriveInformation::headings();
    m_table->setColumnCount(int(headings.size()));
    m_table->setHorizontalHeaderLabels(headings);
    m_table->verticalHeader()->hide();
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setShowGrid(true);
    // Dragging a header changes only the displayed order; the column numbers used below stay the
    // same.
    m_table->horizontalHeader()->setSectionsMovable(true);
    m_table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    // Columns right-aligned: component size, serial, total, free.
    const QList<int> right{5, 6, 8, 9};
    const std::vector<DriveInformation::Row> rows = DriveInformation::collect();
    m_table->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        const DriveInformation::Row& d = rows[size_t(r)];
        // The order has to match headings() and the numbers in the right-aligned list:
        // componentSize is cell 5 and free is cell 9.
        const QStringList cells{d.root, d.typeText, d.busColumn(), d.volumeName, d.fileSystem,
                                d.componentSize, d.serial, d.attributes, d.total, d.free};
        for (int c = 0; c < int(cells.size()); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            item->setTextAlignment(int((right.contains(c) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
            m_table->setItem(r, c, item);
        }
    }
    // Has to follow the filling, because it measures the cell texts, and come before the width sum
    // below, which uses the result.
    m_table->resizeColumnsToContents();

    auto* close = new QPushButton(QStringLiteral("Schließen"), this);
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(m_table, 1);
    layout->addLayout(buttons);

    // Wide enough for every column, as far as the screen allows.
    int width = m_table->frameWidth() * 2 + 16;
    for (int c = 0; c < m_table->columnCount(); ++c)
        width += m_table->columnWidth(c);
    const int height = m_table->horizontalHeader()->height() + m_table->rowCount() * m_table->verticalHeader()->defaultSectionSize() + 90;
    // Without a primary screen a size of 1280 by 800 is assumed, which limits the window to 1240
    // by 720.
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry() : QRect(0, 0, 1280, 800);
    // The height is raised to at least 200 for a short table, and the screen limit is applied last
    // so that it wins.
    resize(std::min(width, screen.width() - 40), std::min(std::max(height, 200), screen.height() - 80));
}

} // namespace zelkora
