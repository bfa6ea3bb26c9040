#pragma once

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
    // them).
    static std::vector<Failure> removeRows(CZelkoraDoc& doc, const std::vector<int>& markedRows, bool deleteFiles,
                                           std::vector<std::unique_ptr<CListData>>* kept = nullptr);
};

} // namespace zelkora
