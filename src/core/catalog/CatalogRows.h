#pragma once

#include <memory>
#include <vector>

class QString;

namespace zelkora {

class CListData;
class CZelkoraDoc;

// What the list does with its rows, as operations on the document's shownEntries and the
// entries' hidden flags. Rows are indexes into shownEntries; marked rows are ascending.
class CatalogRows
{
public:
    // Sorts the rows by a list column. Returns the old row of every new row (new row i shows
    // what old row result[i] showed), so that a view can carry its marks and current row along.
    static std::vector<int> sort(CZelkoraDoc& doc, int column, bool ascending);
    // Keeps only the marked rows (in their order) and hides every other entry. The rows that
    // stay are all marked afterwards: 0 .. n-1.
    static std::vector<int> showOnlyMarked(CZelkoraDoc& doc, const std::vector<int>& marked);
    // Appends every hidden entry, in file order, and clears its flag; the rows before keep their
    // places. Returns how many rows were appended.
    static int showAll(CZelkoraDoc& doc);
    static bool anyHidden(const CZelkoraDoc& doc);
    // A new entry for a file or a DVD folder, owned by the document and shown as the last row.
    static CListData* append(CZelkoraDoc& doc, std::unique_ptr<CListData> entry);
    static CListData* append(CZelkoraDoc& doc, const QString& path, bool isDvd);
    // The marks of "Strg+T": every row that is not marked.
    static std::vector<int> inverted(const std::vector<int>& marked, int rowCount);
    // Where each marked row went after a sort (order as returned by sort()), ascending.
    static std::vector<int> carried(const std::vector<int>& marked, const std::vector<int>& order);
};

} // namespace zelkora
