#include "ZkatCommand.h"

#include "CliArgs.h"
#include "CliOutput.h"
#include "CliProject.h"
#include "TerminalCounter.h"
#include "app/SettingsStore.h"
#include "media/MediaPrefetch.h"
#include "metadata/ExifTool.h"
#include "metadata/MetadataRun.h"
#include "model/CZelkoraDoc.h"

namespace zelkora {

namespace {

int run(const QStringList& argv)
{
    CliArgs args(argv, {QStringLiteral("jobs")}, {QStringLiteral("camera"), QStringLiteral("geo")});
    if (!args.ok(1, 1))
        return 2;
    const bool camera = args.flag(QStringLiteral("camera"));
    if (camera == args.flag(QStringLiteral("geo"))) {
        CliOutput::err(QStringLiteral("Bitte genau eines von --camera (Kameradaten) und --geo (Geodaten) angeben."));
        return 2;
    }
    int jobs = 0;
    if (!CliProject::jobsOption(args, &jobs))
        return 2;
    const QString exiftool = ExifTool::programPath(SettingsStore());
    if (exiftool.isEmpty()) {
        CliOutput::err(ExifTool::missingText());
        return 1;
    }
    CZelkoraDoc& doc = CliProject::document();
    if (!CliProject::open(doc, args.positional[0]))
        return 1;
    std::vector<CListData*> all;
    for (auto& e : doc.allEntries)
        all.push_back(e.get());
    const std::vector<CListData*> entries = MetadataRun::withFiles(all);

    const auto mode = camera ? MetadataParser::CameraData : MetadataParser::GeoData;
    TerminalCounter counter(camera ? QStringLiteral("Kameradaten aktualisieren") : QStringLiteral("Geodaten aktualisieren"));
    const MetadataRun::Outcome out =
        MetadataRun::run(exiftool, mode, MetadataRun::filesOf(entries), jobs > 0 ? jobs : MediaPrefetch::defaultWorkers(),
                         nullptr, [&](const QString&, int index) { counter.show(index + 1, int(entries.size())); });
    counter.finish();
    if (!entries.empty() && !out.started) {
        CliOutput::err(out.startError);
        return 1;
    }
    for (const QString& error : out.result.errors)
        CliOutput::err(error);
    const QString failures = MetadataRun::failureText(entries, out);
    if (!failures.isEmpty())
        CliOutput::err(failures);

    const int changed = MetadataRun::apply(mode, entries, out.result);
    if (changed > 0 && !CliProject::save(doc, args.positional[0]))
        return 1;
    int read = 0;
    for (bool r : out.result.read)
        read += r ? 1 : 0;
    CliOutput::out(QStringLiteral("%1 von %2 Dateien gelesen, %3 Einträge geändert.\n")
                       .arg(read)
                       .arg(entries.size())
                       .arg(changed));
    // Files ExifTool could not read are a failure of the run, even when the others were stored.
    return out.result.errors.isEmpty() && failures.isEmpty() ? 0 : 1;
}

} // namespace

ZkatCommand metadataCommand()
{
    return {QStringLiteral("metadata"), QStringLiteral("metadata PROJEKT (--camera|--geo) [--jobs N]"),
            QStringLiteral("Kameradaten oder Geodaten mit ExifTool lesen und speichern"), run};
}

} // namespace zelkora
