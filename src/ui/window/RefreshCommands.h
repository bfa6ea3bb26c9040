#pragma once

#include <QStringList>

namespace zelkora {

class CZelkoraView;
struct CommandArea;

// The list refresh: "Dateieigenschaften aktualisieren", what happens after files were added
// (dates always, technical properties when "Dateieigenschaften bilden" is on), and how many files
// are read at once ("Gleichzeitig lesen", setting "AnalyseJobs", 0 meaning every core).
class RefreshCommands
{
public:
    // The list's own commands: they work on the view itself, beyond the kit's interface.
    static void add(const CommandArea& area, CZelkoraView& view);
    // The refresh of the marked rows with its progress window (mode bits of ListRefresh).
    static void refreshMarked(const CommandArea& area, CZelkoraView& view, int mode);
    // After a drop or paste: the new (marked) rows are refreshed, then whatever was skipped or
    // cannot be read is shown in one box.
    static void afterAdding(const CommandArea& area, CZelkoraView& view, const QStringList& problems);
    static constexpr int kMaxAnalysisJobs = 64;
};

} // namespace zelkora
