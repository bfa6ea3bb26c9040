#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class QMimeData;
class QObject;

namespace zelkora {

class CFileTypenDataArray;
class CListData;

// The catalogue's list as the program's areas and panes see it: what is marked, marking
// entries, adding files and what was dropped or pasted, removing the marked rows, redrawing
// changed entries, showing the rows after an undo step, and the columns as shown. The main
// window's view implements it; an area reaches the list only through here, so that a feature
// can live in a folder of its own.
class CatalogList
{
public:
    // What adding paths brought: the new entries in the order they were added (they are the
    // marked rows right after), and what the user is told about.
    struct Added
    {
        std::vector<CListData*> entries;
        // Items that were skipped or cannot be read, one German line each.
        QStringList problems;
        // File types that were walked past because they are not ticked.
        QStringList leftOutTypes;
        // A project file among the paths: it is opened instead, nothing is added.
        QString projectToOpen;
    };

    virtual ~CatalogList() = default;

    // The entries of the marked rows, in row order, and how many rows are marked.
    virtual std::vector<CListData*> markedEntries() const = 0;
    virtual int markedCount() const = 0;
    // Row-wise, for the panes that show the rows in a picture of their own: whether a row is
    // marked, the first marked row (-1: none), and a click there passed on as in the list.
    virtual bool isRowMarked(int row) const = 0;
    virtual int firstMarkedRow() const = 0;
    virtual void clickRow(int row, bool shift, bool ctrl) = 0;
    // Marks the rows of these entries (only them); answers how many of them the list does not
    // show.
    virtual int markEntries(const std::vector<CListData*>& entries) = 0;
    // After a step was taken back or done again: the rows anew, these entries marked and the
    // current one current.
    virtual void showAfterHistory(const std::vector<CListData*>& marked, CListData* current) = 0;
    // Files and folders taken into the catalogue the way a drop takes them (file types, DVD
    // folders, files already known asked about); one undo step for all. Reading their
    // properties is the caller's part.
    virtual Added addPaths(const QStringList& paths) = 0;
    // A drop or paste: the program's entries, or files and folders. False when the data holds
    // neither.
    virtual bool acceptDrop(const QMimeData* data) = 0;
    // "Alle markierten Zeilen entfernen": asks, removes, and deletes files when asked to.
    virtual void removeMarkedRows() = 0;
    // One entry's fields changed: its row is drawn anew (nothing when it is not shown).
    virtual void entryChanged(CListData* entry) = 0;
    // Many entries changed: every row drawn anew, the columns fitted, the keyboard on the list.
    virtual void entriesChanged() = 0;
    // The keyboard goes back to the list (after a program was started, a dialog closed).
    virtual void focusList() = 0;
    // Drags the marked rows' entries and files out of the program, started from source.
    virtual void dragMarked(QObject* source) = 0;
    // The ticked file types, which decide what is taken from folders.
    virtual const CFileTypenDataArray& fileTypes() const = 0;
    // Column indexes in their display order, and their widths on screen in that order.
    virtual std::vector<int> columnDisplayOrder() const = 0;
    virtual std::vector<int> columnWidthsInDisplayOrder() const = 0;
};

} // namespace zelkora
