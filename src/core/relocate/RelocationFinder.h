#pragma once

#include "FolderIndex.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

namespace zelkora {

class CListData;
class CZelkoraDoc;

// Where missing files went: for each entry whose file is gone, the files of a folder index that
// are most likely it. First the same name and size; failing that the same size and play time;
// failing that the same name in a folder of the same name. Several candidates are offered as a
// choice; nothing changes until the chosen ones are applied.
class RelocationFinder
{
public:
    // What the search needs of a missing entry: copies, so that it can run on a worker.
    struct Missing
    {
        CListData* entry = nullptr;
        QString oldPath;
        QString name;
        QString folderName;
        int64_t size = 0;     // 0: not known
        int64_t duration = 0; // milliseconds, 0: not known
    };
    // SizeDurationOrName: files of the size and play time, and files of the same name elsewhere
    // (outside the old folder), offered together as a choice.
    enum class Reason { None, NameAndSize, SizeAndDuration, NameInFolder, SizeDurationOrName };
    struct Proposal
    {
        Missing missing;
        std::vector<QString> candidates; // sorted; empty when nothing was found
        Reason reason = Reason::None;
        int chosen = 0;     // the candidate taken
        bool ticked = true; // one candidate: ticked; a choice: ticked once the user chose
    };
    // The play time of a file in milliseconds (MediaInfo), asked only for files of the right size.
    using Duration = std::function<int64_t(const QString& path)>;

    // The entries among these whose files are missing (file entries only: a DVD folder is no file).
    static std::vector<Missing> missingOf(const std::vector<CListData*>& entries);
    // The folders to search by default: the mounted volumes that carry the entries' serials and
    // the nearest folder above each old path that still exists, or, where the entry's disk is
    // the system's or not known, the folder above that one on the same file system ("/" never);
    // none inside another.
    static QStringList defaultFolders(CZelkoraDoc& doc, const std::vector<Missing>& missing);
    // The files whose play times the rule of size and play time will ask for, each once: read
    // them first (on several threads, with a cancel between files), then propose.
    static QStringList durationsWanted(const std::vector<Missing>& missing, const FolderIndex& index);
    static std::vector<Proposal> propose(const std::vector<Missing>& missing, const FolderIndex& index,
                                         const Duration& duration, const std::function<bool()>& cancelled = {});
    // "gleicher Name und Größe", "gleiche Größe und Spieldauer", "gleicher Name im gleichnamigen
    // Ordner", "gleiche Größe und Spieldauer, oder gleicher Name".
    static QString reasonText(Reason reason);
    // Moves the ticked proposals' entries to their chosen files (folder, name, type, serial) and
    // marks them as existing; everything else of them stays. Answers how many moved.
    static int apply(CZelkoraDoc& doc, const std::vector<Proposal>& proposals);
};

} // namespace zelkora
