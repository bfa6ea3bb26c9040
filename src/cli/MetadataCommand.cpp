/*
 * Reads camera data or geodata for all entries of a project with ExifTool and stores it in the
 * project. Arguments and the ExifTool path are settled first, then the project is locked and
 * opened, MetadataJob does the reading, and the project is saved if entries changed. A partial
 * failure does not discard what was read: the good results are saved and the exit code still tells
 * of the problems.
 */
#include "ZkatCommand.h"

#include "model/GermanNumbers.h"

#include "CliArgs.h"
#include "CliOutput.h"
#include "CliProject.h"
#include "TerminalCounter.h"
#include "app/SettingsStore.h"
#include "jobs/WorkerCount.h"
#include "metadata/ExifTool.h"
#include "metadata/MetadataJob.h"
#include "metadata/MetadataRun.h"
#include "model/CZelkoraDoc.h"

namespace zelkora {

namespace {

int run(const QStringList& argv)
{
    CliArgs args(argv, {QStringLiteral("jobs")}, {QStringLiteral("camera"), QStringLiteral("geo"), CliProject::forceFlag()});
    if (!args.ok(1, 1))
        return 2;
    const bool camera = args.flag(QStringLiteral("camera"));
    // The two flags are equal when both or neither are given, so this one comparison refuses both
    // cases.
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
    // The lock is taken before the project is read, so that the state read here is still the
    // current one when it is saved. The || keeps this order and skips opening when the claim
    // fails.
    if (!CliProject::claim(args.positional[0], args) || !CliProject::open(doc, args.positional[0]))
        return 1;
    std::vector<CListData*> all;
    for (auto& e : doc.allEntries)
        all.push_back(e.get());

    const auto mode = camera ? MetadataParser::CameraData : MetadataParser::GeoData;
    MetadataJob job(exiftool, mode, doc, all, WorkerCount::resolve(jobs));
    TerminalCounter counter(job.title());
    job.runHere([&](int done, int total, const QString&) { counter.show(done, total); });
    counter.finish();
    const MetadataRun::Outcome& out = job.outcome();
    // A job without files has no reason to start ExifTool, so a missing start counts as an error
    // only when there was something to read.
    if (job.fileCount() > 0 && !out.started) {
        CliOutput::err(out.startError);
        return 1;
    }
    const QString problems = job.problems();
    if (!problems.isEmpty())
        CliOutput::err(problems);
    const int changed = job.changed();
    // With no changes the project file is left untouched.
    if (changed > 0 && !CliProject::save(doc, args.positional[0]))
        return 1;
    // Files read and entries changed are separate counts: reading ten files whose data the project
    // already holds can report 10 read and 0 changed.
    int read = 0;
    for (bool r : out.result.read)
        read += r ? 1 : 0;
    CliOutput::out(QStringLiteral("%1 von %2 gelesen, %3 geändert.\n")
                       .arg(read)
                       .arg(GermanNumbers::counted(job.fileCount(), "Datei", "Dateien"),
                            GermanNumbers::counted(changed, "Eintrag", "Einträge")));
    // Files ExifTool could not read are a failure of the run, even when the others were stored.
    return problems.isEmpty() ? 0 : 1;
}

} // namespace

ZkatCommand metadataCommand()
{
    return {QStringLiteral("metadata"), QStringLiteral("metadata PROJEKT (--camera|--geo) [--jobs N] [--force]"),
            QStringLiteral("Kameradaten oder Geodaten mit ExifTool lesen und speichern"), run};
}

} // namespace zelkora
