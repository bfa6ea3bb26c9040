/*
 * Saves a contact sheet for each video of a project into a folder. After the options are checked,
 * the folder is created and the project opened for reading; then a ContactSheetJob, fed with the
 * entries and the storyboard cache, does the work. The job keeps lists of what it wrote and what
 * it missed, and these decide the messages and the exit code.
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
#include "storyboard/ContactSheetJob.h"
#include "storyboard/StoryboardSettings.h"

#include <QDir>
#include <QFileInfo>

namespace zelkora {

namespace {

int run(const QStringList& argv)
{
    CliArgs args(argv, {QStringLiteral("out"), QStringLiteral("columns"), QStringLiteral("frames"), QStringLiteral("jobs")},
                 {QStringLiteral("png")});
    int jobs = 0, frames = 0;
    // Stops at the first bad option, before the folder or the project is touched.
    if (!args.ok(1, 1) || !CliProject::jobsOption(args, &jobs) || !CliProject::framesOption(args, &frames))
        return 2;
    const QString folder = args.option(QStringLiteral("out"));
    if (folder.isEmpty()) {
        CliOutput::err(QStringLiteral("sheet braucht --out ORDNER."));
        return 2;
    }
    ContactSheetJob::Options options;
    options.frames = frames;
    // Without --columns the default of the options stays. A given value must be a whole number
    // from 1 to 16: "0" and "17" fail the range, "abc" fails the conversion, and each ends with 2.
    if (const QString c = args.option(QStringLiteral("columns")); !c.isEmpty()) {
        bool ok = false;
        options.columns = c.toInt(&ok);
        if (!ok || options.columns < 1 || options.columns > 16) {
            CliOutput::err(QStringLiteral("--columns erwartet eine Zahl von 1 bis 16, nicht „%1“.").arg(c));
            return 2;
        }
    }
    if (args.flag(QStringLiteral("png")))
        options.format = QStringLiteral("png");
    // The folder is made before the project is opened, so an unusable target is reported before
    // any sheet is started. The second test confirms that the path really is a folder.
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir()) {
        CliOutput::err(QStringLiteral("Der Ordner „%1“ kann nicht angelegt werden.").arg(folder));
        return 1;
    }
    CZelkoraDoc& doc = CliProject::document();
    const QString project = args.positional[0];
    if (!CliProject::open(doc, project))
        return 1;
    const std::vector<CListData*> entries = CliProject::entries(doc);
    const SettingsStore settings;
    StoryboardCache cache(StoryboardCache::defaultFolder(), StoryboardSettings::cacheLimit(settings));
    // The cache is filed under an owner derived from the project path, the same way the storyboard
    // command does it, so both name the same owner for one project.
    ContactSheetJob job(cache, entries, StoryboardCache::ownerOf(project), folder, options,
                        WorkerCount::resolve(jobs));
    TerminalCounter counter(QStringLiteral("Übersichtsbilder"));
    job.runHere([&](int done, int total, const QString&) { counter.show(done, total); });
    counter.finish();
    CliOutput::out(QStringLiteral("%1 gespeichert in %2\n")
                       .arg(GermanNumbers::counted(job.written().size(), "Übersichtsbild", "Übersichtsbilder"), folder));
    // One missed video is enough for exit code 1, although the other sheets have been written by
    // then.
    if (job.missed().isEmpty())
        return 0;
    CliOutput::err(QStringLiteral("Für %1 Einträge gibt es kein Übersichtsbild (keine Bildfolge gespeichert und die "
                                  "Datei nicht erreichbar oder ohne Bild):\n%2")
                       .arg(job.missed().size())
                       .arg(job.missed().join(QLatin1Char('\n'))));
    return 1;
}

} // namespace

ZkatCommand sheetCommand()
{
    return {QStringLiteral("sheet"),
            QStringLiteral("sheet PROJEKT --out ORDNER [--columns C] [--frames N] [--png] [--jobs N]"),
            QStringLiteral("ein Übersichtsbild (Kopfzeilen und Bilder mit Zeiten) je Video in einen Ordner speichern"), run};
}

} // namespace zelkora
