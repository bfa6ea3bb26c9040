#pragma once

#include "extras/CFileTypenDataArray.h"

#include <QString>
#include <vector>

namespace zelkora {

class CListData;
class CliArgs;
class CZelkoraDoc;

// What several subcommands share: opening a project, loading MediaInfo, the list refresh with
// a counter on the terminal, the file types a walk takes.
class CliProject
{
public:
    // The one document of this run. zkat ends right after its subcommand, and freeing a
    // catalogue entry by entry would cost as long as reading it (a second for a million
    // entries), so the document is left for the end of the process to take back.
    static CZelkoraDoc& document();
    // Saves the project; false with the reason on standard error.
    static bool save(CZelkoraDoc& doc, const QString& path);
    // Opens the project; false with the reason on standard error.
    static bool open(CZelkoraDoc& doc, const QString& path);
    // MediaInfo is needed for the technical properties; without it zkat says so instead of
    // silently writing empty records.
    static bool loadMediaInfo();
    // ListRefresh over these rows of shownEntries, with a counter on a terminal; jobs files are
    // read at once (0: as many as the machine has cores).
    static void refreshRows(CZelkoraDoc& doc, const std::vector<int>& rows, int mode, int jobs);
    // The --jobs option: 0 when not given; false with a message when it is not 1..64.
    static bool jobsOption(const CliArgs& args, int* jobs);
    // Every entry of the project, sorted by a list column as the list sorts.
    static std::vector<CListData*> sortedEntries(CZelkoraDoc& doc, int column, bool ascending);
    // The ticked file types of the settings, or the given list ("MP4,MKV,DVD") ticked alone.
    static CFileTypenDataArray typesFor(const QString& list);
};

} // namespace zelkora
