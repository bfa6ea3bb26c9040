/*
 * Makes storyboards for a project's videos and puts them into the storyboard cache. The settings
 * supply the frame size and the cache limit, the command line the number of frames and jobs and
 * whether to renew. A StoryboardJob then runs over the entries, and its counts of made and missed
 * storyboards give the message and the exit code.
 */
#include "ZkatCommand.h"

#include "CliArgs.h"
#include "CliOutput.h"
#include "CliProject.h"
#include "TerminalCounter.h"
#include "app/SettingsStore.h"
#include "jobs/WorkerCount.h"
#include "model/CZelkoraDoc.h"
#include "model/GermanNumbers.h"
#include "storyboard/StoryboardJob.h"
#include "storyboard/StoryboardSettings.h"


namespace zelkora {

namespace {

int run(const QStringList& argv)
{
    CliArgs args(argv, {QStringLiteral("frames"), QStringLiteral("jobs")}, {QStringLiteral("renew")});
    int jobs = 0, frames = 0;
    // The project is not opened until both numbers have been accepted; a bad one ends with 2.
    if (!args.ok(1, 1) || !CliProject::jobsOption(args, &jobs) || !CliProject::framesOption(args, &frames))
        return 2;
    const SettingsStore settings;
    // Storyboards change nothing in the project: it is only read, and another program may have
    // it open.
    CZelkoraDoc& doc = CliProject::document();
    const QString project = args.positional[0];
    if (!CliProject::open(doc, project))
        return 1;
    const std::vector<CListData*> entries = CliProject::entries(doc);
    StoryboardJob::Options options;
    options.size = StoryboardSettings::frameSize(settings);
    options.frames = frames;
    options.again = args.flag(QStringLiteral("renew"));
    StoryboardCache cache(StoryboardCache::defaultFolder(), StoryboardSettings::cacheLimit(settings));
    // The owner comes from the project path, and WorkerCount::resolve turns the jobs option into
    // the number of workers.
    StoryboardJob job(cache, entries, StoryboardCache::ownerOf(project), options, WorkerCount::resolve(jobs));
    TerminalCounter counter(QStringLiteral("Bildfolgen"));
    job.runHere([&](int done, int total, const QString&) { counter.show(done, total); });
    counter.finish();
    const QStringList& missed = job.missed();
    // The ones already there are not counted by the job but worked out as the remainder: of 10
    // entries with 6 made and 1 missed, 3 were present.
    CliOutput::out(QStringLiteral("%1 gebildet (je %2 Bilder), %3 schon vorhanden.\n")
                       .arg(GermanNumbers::counted(job.made(), "Bildfolge", "Bildfolgen"))
                       .arg(frames)
                       .arg(GermanNumbers::whole(job.count() - job.made() - missed.size())));
    // Any missed video gives exit code 1, while the storyboards made for the others stay counted
    // in the message above.
    if (missed.isEmpty())
        return 0;
    CliOutput::err(QStringLiteral("Für %1 Einträge konnte keine Bildfolge gebildet werden (kein Bild darin, "
                                  "DVD-Ordner, beschädigt oder nicht vorhanden):\n%2")
                       .arg(missed.size())
                       .arg(missed.join(QLatin1Char('\n'))));
    return 1;
}

} // namespace

ZkatCommand storyboardCommand()
{
    return {QStringLiteral("storyboard"), QStringLiteral("storyboard PROJEKT [--frames N] [--jobs N] [--renew]"),
            QStringLiteral("Bildfolgen (mehrere Bilder je Video) bilden und im Zwischenspeicher ablegen"), run};
}

} // namespace zelkora
