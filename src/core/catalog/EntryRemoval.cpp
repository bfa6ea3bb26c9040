/*
 * Takes entries out of the document first and touches the disk only afterwards, working from paths
 * collected beforehand. The rows on view are replaced before the owning list gives up its entries,
 * so shownEntries does not point to freed ones. Each file then goes to the Trash or is unlinked,
 * and an error is collected without stopping the rest. withoutTrash() changes nothing and can be
 * asked before the removal.
 */
#include "EntryRemoval.h"

#include "platform/LocalPath.h"
#include "platform/SystemError.h"
#include "model/CZelkoraDoc.h"

#include <QFile>
#include <QFileInfo>

#include <QStringList>

#include <cerrno>
#include <unordered_set>
#include <cstring>
#include <unistd.h>

namespace zelkora {

std::vector<EntryRemoval::Failure> EntryRemoval::removeRows(CZelkoraDoc& doc, const std::vector<int>& markedRows,
                                                          bool deleteFiles, std::vector<std::unique_ptr<CListData>>* kept,
                                                          std::vector<TrashCan::Moved>* trashed)
{
    // The rows from the last to the first, as the user marked them; the entries leave both
    // lists in one pass each, so removing 100,000 rows stays fast.
    std::vector<CListData*> removed;
    QStringList paths;
    std::vector<bool> isRemovedRow(doc.shownEntries.size(), false);
    for (auto it = markedRows.rbegin(); it != markedRows.rend(); ++it) {
        const int row = *it;
        // Rows out of range or listed twice are skipped, so removed.size() is exactly the number
        // of rows that leave, which the reserve below subtracts.
        if (row < 0 || size_t(row) >= doc.shownEntries.size() || isRemovedRow[size_t(row)])
            continue;
        isRemovedRow[size_t(row)] = true;
        removed.push_back(doc.shownEntries[size_t(row)]);
        // The path has to be read now: without kept, the entry is freed before the files are
        // deleted.
        if (deleteFiles)
            paths.append(removed.back()->fullPath());
    }
    // With no valid row the document is not marked as modified.
    if (removed.empty())
        return {};

    // allEntries can be in another order than the rows, so its entries are looked up by pointer,
    // in a set to avoid a search through removed for each one.
    const std::unordered_set<const CListData*> gone(removed.begin(), removed.end());
    std::vector<CListData*> shown;
    shown.reserve(doc.shownEntries.size() - removed.size());
    for (size_t i = 0; i < doc.shownEntries.size(); ++i) {
        if (!isRemovedRow[i])
            shown.push_back(doc.shownEntries[i]);
    }
    doc.shownEntries = std::move(shown);
    if (kept) {
        for (auto& e : doc.allEntries) {
            // The move leaves a null pointer in the list, and the erase below clears them all in
            // one pass. kept therefore receives the entries in the order of allEntries, not of the
            // rows.
            if (gone.count(e.get()) != 0)
                kept->push_back(std::move(e));
        }
        std::erase(doc.allEntries, nullptr);
    } else {
        std::erase_if(doc.allEntries, [&gone](const auto& e) { return gone.count(e.get()) != 0; });
    }
    doc.noteRemovals();
    doc.setModifiedFlag(true);

    std::vector<Failure> failures;
    for (const QString& path : paths) {
        // A file that is already gone is no failure. This also covers two entries with the same
        // path, once the first has deleted it.
        if (!LocalPath::exists(path))
            continue;
        if (trashed && TrashCan::available(path)) {
            TrashCan::Moved moved;
            QString error;
            if (TrashCan::moveToTrash(path, &moved, &error))
                trashed->push_back(moved);
            else
                failures.push_back({path, error});
            continue;
        }
        // unlink: the file goes for good, and a folder is refused rather than emptied.
        if (::unlink(LocalPath::encode(path).constData()) != 0)
            failures.push_back({path, SystemError::text(errno)});
    }
    return failures;
}

int EntryRemoval::withoutTrash(const std::vector<CListData*>& entries)
{
    int count = 0;
    for (CListData* e : entries) {
        const QString path = e->fullPath();
        // Folders do not count, since unlink refuses them. Counting is by entry, so two entries
        // for one file count as two.
        if (LocalPath::exists(path) && QFileInfo(path).isFile() && !TrashCan::available(path))
            ++count;
    }
    return count;
}

} // namespace zelkora
