/*
 * Presents the document's shownEntries as a table for views. Cell texts, alignment and the missing
 * flag are looked up per request through entry(), which turns a row number into an entry or null,
 * so a stale or invalid index yields an empty value. Sorting reorders the document's own list and
 * then moves the persistent indexes along. Whoever changes shownEntries by other means has to
 * report it through the notification methods at the end, because the model doesn't watch the list.
 */
#include "CatalogListModel.h"
#include "widgets/PlainText.h"

#include "CatalogMimeData.h"
#include "model/CZelkoraDoc.h"
#include "persistence/ClipboardFormat.h"
#include "catalog/ListColumns.h"
#include "catalog/CatalogRows.h"

namespace zelkora {

CatalogListModel::CatalogListModel(CZelkoraDoc& doc, QObject* parent)
    : QAbstractTableModel(parent), m_doc(doc)
{
}

int CatalogListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_doc.shownEntries.size());
}

int CatalogListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ListColumns::Count;
}

// Callers pass rows straight from indexes, and an invalid index has row -1, so the range is
// checked here and null means no such row.
CListData* CatalogListModel::entry(int row) const
{
    return row >= 0 && size_t(row) < m_doc.shownEntries.size() ? m_doc.shownEntries[size_t(row)] : nullptr;
}

QVariant CatalogListModel::data(const QModelIndex& index, int role) const
{
    CListData* e = entry(index.row());
    if (!e)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return ListColumns::cellText(*e, index.column());
    case Qt::ToolTipRole:
        return PlainText::toolTip(ListColumns::cellText(*e, index.column()));
    case Qt::TextAlignmentRole:
        return int((ListColumns::isRightAligned(index.column()) ? Qt::AlignRight : Qt::AlignLeft)
                   | Qt::AlignVCenter);
    // Only the value 0 counts as missing; any other value of fileExists leaves the row unflagged.
    case MissingRole:
        return e->fileExists == 0;
    default:
        return {};
    }
}

QVariant CatalogListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::DisplayRole)
        return ListColumns::title(section);
    if (role == Qt::TextAlignmentRole)
        return int((ListColumns::isRightAligned(section) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags CatalogListModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren | Qt::ItemIsDragEnabled
                           : Qt::NoItemFlags;
}

QStringList CatalogListModel::mimeTypes() const
{
    return {ClipboardFormat::mimeType(), QStringLiteral("text/uri-list")};
}

// A marked row arrives as one index per marked cell, so the rows are reduced to distinct ones:
// indexes in rows 4, 4, 1 give 1, 4. The entries thus leave in list order, not in the order of
// marking.
QMimeData* CatalogListModel::mimeData(const QModelIndexList& indexes) const
{
    std::vector<int> rows;
    for (const QModelIndex& i : indexes)
        rows.push_back(i.row());
    // std::unique drops only neighbouring duplicates, so the sort has to come first.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    std::vector<CListData*> entries;
    for (int r : rows) {
        if (CListData* e = entry(r))
            entries.push_back(e);
    }
    return new CatalogMimeData(std::move(entries));
}

void CatalogListModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= ListColumns::Count)
        return;
    // Announced before anything moves, so that views can save their state as persistent indexes
    // while the old rows still hold. Those indexes are then part of the list read further down.
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // cameFrom gives the old row for each new row. The indexes need the opposite direction, so it
    // is inverted: cameFrom {2, 0, 1} becomes wentTo {1, 2, 0}, and an index on old row 0 moves to
    // row 1.
    const std::vector<int> cameFrom = CatalogRows::sort(m_doc, column, order == Qt::AscendingOrder);
    std::vector<int> wentTo(cameFrom.size());
    for (size_t i = 0; i < cameFrom.size(); ++i)
        wentTo[size_t(cameFrom[i])] = int(i);
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& i : before)
        after.append(i.isValid() && size_t(i.row()) < wentTo.size() ? index(wentTo[size_t(i.row())], i.column()) : i);
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void CatalogListModel::reset()
{
    beginResetModel();
    endResetModel();
}

void CatalogListModel::rowsAppended(int first, int last)
{
    beginInsertRows({}, first, last);
    endInsertRows();
}

// Reports the row across all columns, since a change to an entry can alter several of its texts.
void CatalogListModel::rowChanged(int row)
{
    Q_EMIT dataChanged(index(row, 0), index(row, ListColumns::Count - 1));
}

void CatalogListModel::allRowsChanged()
{
    // With no rows the last row would be -1 and the range would have no valid corner.
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, ListColumns::Count - 1));
}

} // namespace zelkora
