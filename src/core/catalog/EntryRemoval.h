#pragma once

#include "platform/TrashCan.h"

#include <QString>
#include <memory>
#include <vector>

namespace zelkora {

class CListData;
class CZelkoraDoc;

// Removes marked rows from the project and, when asked, deletes their files.
class EntryRemoval
{
public:
    struct Failure
    {
        QString path;
        QString reason; // German text of the system's error
    };

    // Walks the rows (ascending indexes into shownEntries) from the last to the first: each
    // entry leaves allEntries and shownEntries; with deleteFiles its file is deleted for good
    // when it exists. A failed deletion is reported and the entry is removed all the same.
    // Folders are never deleted (a DVD entry's folder stays, reported as a failure).
    // kept, when given, receives the entries instead of their being freed (an undo step keeps
    // them). trashed, when given: files whose disk has a Trash go there instead (and are listed);
    // the others are deleted for good. A file the Trash refuses stays where it is (a failure).
    static std::vector<Failure> removeRows(CZelkoraDoc& doc, const std::vector<int>& markedRows, bool deleteFiles,
                                           std::vector<std::unique_ptr<CListData>>* kept = nullptr,
                                           std::vector<TrashCan::Moved>* trashed = nullptr);
    // How many of these entries' files exist on disks without a Trash (they would go for good).
    static int withoutTrash(const std::vector<CListData*>& entries);
};

} // namespace zelkora
