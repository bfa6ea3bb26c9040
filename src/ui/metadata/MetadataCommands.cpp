#include "MetadataCommands.h"

#include "CDlgProgressMetadaten.h"
#include "app/SettingsStore.h"
#include "media/MediaPrefetch.h"
#include "metadata/ExifTool.h"
#include "model/Broadcaster.h"
#include "model/CZelkoraDoc.h"
#include "widgets/CommandIds.h"
#include "widgets/CommandTable.h"
#include "widgets/Prompt.h"
#include "widgets/RibbonPlaces.h"
#include "widgets/CommandArea.h"

namespace zelkora {

namespace {

void readMetadata(const CommandArea& area, MetadataParser::Mode mode)
{
    area.broadcaster.broadcast(Msg::ZELKORA_DLG_TO_LISTE);
    const std::vector<CListData*> marked = area.markedEntries();
    CListData* single = marked.size() == 1 ? marked.front() : nullptr;
    const QString exiftool = ExifTool::programPath(area.settings);
    if (exiftool.isEmpty()) {
        Prompt::warn(area.window, ExifTool::missingText());
        return;
    }

    const std::vector<CListData*> entries = MetadataRun::withFiles(marked);
    CDlgProgressMetadaten dlg(exiftool, mode, MetadataRun::filesOf(entries),
                              MediaPrefetch::configuredWorkers(area.settings), area.window);
    Prompt::exec(dlg);
    const MetadataRun::Outcome& out = dlg.outcome();
    if (!entries.empty() && !out.started && !out.result.cancelled) {
        Prompt::warn(area.window, out.startError);
    } else if (MetadataRun::apply(mode, entries, out.result) > 0) {
        area.doc.setModifiedFlag(true);
    }
    QStringList problems = out.result.errors;
    const QString failures = MetadataRun::failureText(entries, out);
    if (!failures.isEmpty())
        problems.append(failures);
    if (!problems.isEmpty())
        Prompt::warn(area.window, problems.join(QStringLiteral("\n\n")));
    area.broadcaster.broadcast(Msg::ZELKORA_LISTE_TO_DLG, single);
    area.entriesChanged();
}

} // namespace

void MetadataCommands::add(const CommandArea& area)
{
    const auto anyMarked = [area] { return area.markedCount() > 0; };
    area.commands.add(cmd::CameraData, QStringLiteral("camera-photo"),
                      [area] { readMetadata(area, MetadataParser::CameraData); }, anyMarked);
    area.commands.add(cmd::GeoData, QStringLiteral("mark-location"),
                      [area] { readMetadata(area, MetadataParser::GeoData); }, anyMarked);
    area.places.put(QStringLiteral("Kameradaten"), 10, cmd::CameraData, RibbonPlaces::Kind::Large);
    area.places.put(QStringLiteral("Geodaten"), 10, cmd::GeoData, RibbonPlaces::Kind::Large);
}

} // namespace zelkora
