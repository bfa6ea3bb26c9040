/*
 * Changes which entries the list shows and in what order. The document's allEntries owns the
 * entries and gives the file order, while shownEntries holds plain pointers to those on view, so
 * reordering or dropping rows here frees nothing. showAll() goes by the hidden flag, not by
 * searching the rows. After sort(), its result goes to carried() to move the marks along with
 * their entries.
 */
#include "CatalogRows.h"

#include "ListColumns.h"
#include "model/CZelkoraDoc.h"

#include <algorithm>

namespace zelkora {

std::vector<int> CatalogRows::sort(CZelkoraDoc& doc, int column, bool ascending)
{
    std::vector<int> order;
    ListColumns::sort(doc.shownEntries, column, ascending, &order);
    return order;
}

std::vector<int> CatalogRows::showOnlyMarked(CZelkoraDoc& doc, const std::vector<int>& marked)
{
    for (const auto& e : doc.allEntries)
        e->hidden = 0;
    std::vector<CListData*> rows;
    size_t next = 0;
    for (size_t i = 0; i < doc.shownEntries.size(); ++i) {
        // Both sequences ascend, so one pass is enough: marks {1, 3} of 5 rows keep rows 1 and 3
        // and hide 0, 2 and 4. Duplicate marks are skipped here.
        while (next < marked.size() && marked[next] < int(i))
            ++next;
        if (next < marked.size() && size_t(marked[next]) == i)
            rows.push_back(doc.shownEntries[i]);
        else
            doc.shownEntries[i]->hidden = 1;
    }
    doc.shownEntries = std::move(rows);
    std::vector<int> all(doc.shownEntries.size());
    for (size_t i = 0; i < all.size(); ++i)
        all[i] = int(i);
    return all;
}

int CatalogRows::showAll(CZelkoraDoc& doc)
{
    int appended = 0;
    for (const auto& e : doc.allEntries) {
        if (e->hidden) {
            e->hidden = 0;
            doc.shownEntries.push_back(e.get());
            ++appended;
        }
    }
    return appended;
}

bool CatalogRows::anyHidden(const CZelkoraDoc& doc)
{
    return std::any_of(doc.allEntries.begin(), doc.allEntries.end(), [](const auto& e) { return e->hidden != 0; });
}

std::vector<int> CatalogRows::inverted(const std::vector<int>& marked, int rowCount)
{
    std::vector<int> result;
    size_t next = 0;
    for (int row = 0; row < rowCount; ++row) {
        // Marks must be strictly ascending and not negative, because next advances only on an
        // exact match. {1, 3} with 5 rows gives {0, 2, 4}.
        if (next < marked.size() && marked[next] == row)
            ++next;
        else
            result.push_back(row);
    }
    return result;
}

std::vector<int> CatalogRows::carried(const std::vector<int>& marked, const std::vector<int>& order)
{
    // Flags by old row make this one pass over order, and the result ascends whatever the order of
    // marked. With order {2, 0, 1}, mark 0 becomes row 1. The values in order must be valid old
    // rows, as they index the flags unchecked.
    std::vector<bool> isMarked(order.size(), false);
    for (int row : marked) {
        if (row >= 0 && size_t(row) < order.size())
            isMarked[size_t(row)] = true;
    }
    std::vector<int> result;
    for (size_t i = 0; i < order.size(); ++i) {
        if (isMarked[size_t(order[i])])
            result.push_back(int(i));
    }
    return result;
}

CListData* CatalogRows::append(CZelkoraDoc& doc, std::unique_ptr<CListData> entry)
{
    CListData* e = doc.adoptEntry(std::move(entry));
    doc.shownEntries.push_back(e);
    return e;
}

CListData* CatalogRows::append(CZelkoraDoc& doc, const QString& path, bool isDvd)
{
    return append(doc, isDvd ? doc.createDvdEntry(path) : doc.createFileEntry(path));
}

} // namespace zelkora
