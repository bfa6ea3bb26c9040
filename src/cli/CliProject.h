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
    // Saves the project; false with the reason on standard error. A project that another
    // program changed since it was read here is not overwritten unless forced.
    static bool save(CZelkoraDoc& doc, const QString& path);
    // Opens the project; false with the reason on standard error.
    static bool open(CZelkoraDoc& doc, const QString& path);
    // Before a command writes the project: takes its lock for the rest of the run; false with
    // a German message when a live program holds it (the window, another zkat), unless
    // --force was given, which also lets save() overwrite changes made meanwhile.
    static bool claim(const QString& path, const CliArgs& args);
    // The flag of the commands that write a project.
    static QString forceFlag() { return QStringLiteral("force"); }
    // MediaInfo is needed for the technical properties; without it zkat says so instead of
    // silently writing empty records.
    static bool loadMediaInfo();
    // ListRefresh over these rows of shownEntries, with a counter on a terminal; jobs files are
    // read at once (0: as many as the machine has cores).
    static void refreshRows(CZelkoraDoc& doc, const std::vector<int>& rows, int mode, int jobs);
    // A new entry for a file or DVD folder, shown as the last row; answers its row.
    static int appendEntry(CZelkoraDoc& doc, const QString& path, bool isDvd);
    // The --jobs option: 0 when not given; false with a message when it is not 1..64.
    static bool jobsOption(const CliArgs& args, int* jobs);
    // The --frames option of storyboards and sheets: the setting (8 unless changed) when not
    // given; false with a message when it is not 1..64.
    static bool framesOption(const CliArgs& args, int* frames);
    // Every entry of the project, in file order.
    static std::vector<CListData*> entries(CZelkoraDoc& doc);
    // Every entry of the project, sorted by a list column as the list sorts.
    static std::vector<CListData*> sortedEntries(CZelkoraDoc& doc, int column, bool ascending);
    // The ticked file types of the settings, or the given list ("MP4,MKV,DVD") ticked alone.
    static CFileTypenDataArray typesFor(const QString& list);
};

} // namespace zelkora
