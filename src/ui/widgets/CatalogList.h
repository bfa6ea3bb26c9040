#pragma once

#include <vector>

class QMimeData;

namespace zelkora {

class CFileTypenDataArray;
class CListData;

// The catalogue's list as the program's areas see it: what is marked, marking entries, adding
// what was dropped or pasted, removing the marked rows, showing the rows after an undo step,
// and the columns as shown. The main window's view implements it; an area reaches the list only
// through here, so that a feature can live in a folder of its own.
class CatalogList
{
public:
    virtual ~CatalogList() = default;

    // The entries of the marked rows, in row order, and how many rows are marked.
    virtual std::vector<CListData*> markedEntries() const = 0;
    virtual int markedCount() const = 0;
    // Marks the rows of these entries (only them); answers how many of them the list does not
    // show.
    virtual int markEntries(const std::vector<CListData*>& entries) = 0;
    // After a step was taken back or done again: the rows anew, these entries marked and the
    // current one current.
    virtual void showAfterHistory(const std::vector<CListData*>& marked, CListData* current) = 0;
    // A drop or paste: the program's entries, or files and folders. False when the data holds
    // neither.
    virtual bool acceptDrop(const QMimeData* data) = 0;
    // "Alle markierten Zeilen entfernen": asks, removes, and deletes files when asked to.
    virtual void removeMarkedRows() = 0;
    // The ticked file types, which decide what is taken from folders.
    virtual const CFileTypenDataArray& fileTypes() const = 0;
    // Column indexes in their display order, and their widths on screen in that order.
    virtual std::vector<int> columnDisplayOrder() const = 0;
    virtual std::vector<int> columnWidthsInDisplayOrder() const = 0;
};

} // namespace zelkora
