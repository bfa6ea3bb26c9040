/*
 * Makes the thumbnails of a project's entries and saves them with it. The arguments are checked
 * first, then the picture size is settled and the project claimed and opened; one job then runs in
 * place, its callbacks saving in between and feeding the counter. The closing figures go to
 * standard output, the names of files without a picture to standard error. The exit status is 2
 * for a wrong call, and 1 when claiming, opening or saving fails or a file was missed.
 */
#include "ZkatCommand.h"

#include "model/GermanNumbers.h"

#include "CliArgs.h"
#include "CliOutput.h"
#include "CliProject.h"
#include "TerminalCounter.h"
#include "app/SettingsStore.h"
#include "jobs/WorkerCount.h"
#include "model/CZelkoraDoc.h"
#include "playback/CVlcLibrary.h"
#include "thumbnails/ThumbnailJob.h"
#include "thumbnails/ThumbnailMaker.h"

#include <QDir>

namespace zelkora {

namespace {

int run(const QStringList& argv)
{
    CliArgs args(argv, {QStringLiteral("size"), QStringLiteral("jobs")}, {CliProject::forceFlag()});
    int jobs = 0;
    if (!args.ok(1, 1) || !CliProject::jobsOption(args, &jobs))
        return 2;
    const SettingsStore settings;
    const QString ini = QString::fromLatin1(SettingsStore::kIni);
    QSize size = ThumbnailMaker::sizeForStep(settings.readInt(ini, QStringLiteral("Slider_ThumbnailSize"), 2));
    if (!args.option(QStringLiteral("size")).isEmpty()) {
        bool ok = false;
        // A comma serves as the decimal mark too: "1,5" and "1.5" both give 1.5. Other factors
        // between the bounds are taken as well, not just the five the message lists.
        const double factor = args.option(QStringLiteral("size")).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (!ok || factor < 0.1 || factor > 10) {
            CliOutput::err(QStringLiteral("--size erwartet einen Faktor von 0.1 bis 10 (0.5, 0.75, 1, 1.5, 2), nicht „%1“.")
                               .arg(args.option(QStringLiteral("size"))));
            return 2;
        }
        size = ThumbnailMaker::sizeForFactor(factor);
    }
    // libvlc only takes what FFmpeg's libraries cannot read (DVD folders); without it those get
    // no picture and are named at the end.
    CVlcLibrary vlc;
    const bool withVlc = vlc.load(CVlcLibrary::libraryName(settings));
    CZelkoraDoc& doc = CliProject::document();
    const QString project = args.positional[0];
    if (!CliProject::claim(project, args) || !CliProject::open(doc, project))
        return 1;
    ThumbnailMaker::Options options;
    options.size = size;
    std::vector<CListData*> entries;
    // The job gets borrowed pointers; the document goes on owning the entries, so none may be
    // removed while the job runs.
    for (auto& e : doc.allEntries)
        entries.push_back(e.get());
    // The window's run, in place: the same entries (DVD folders included), the same rule for
    // storing; a file that never plays keeps what it has.
    ThumbnailJob job(&vlc, doc, entries, options, WorkerCount::resolve(jobs));
    TerminalCounter counter(QStringLiteral("Miniaturbilder"));
    bool saved = true;
    job.onStored = [&](CListData*, const QByteArray&) {
        // An interrupted run keeps what it made.
        if (job.stored() % 100 == 0)
            saved = saved && CliProject::save(doc, project);
    };
    job.runHere([&](int done, int total, const QString&) { counter.show(done, total); });
    counter.finish();
    const int made = job.stored();
    // Saves what came after the last full hundred: with 250 pictures the callback saved at 100 and
    // 200, and the last 50 are written here. With 200, or with none, nothing is left to write.
    if (!saved || (made % 100 != 0 && !CliProject::save(doc, project)))
        return 1;
    const QStringList missed = job.missed();
    CliOutput::out(QStringLiteral("%1 gebildet (%2 x %3), %4 ohne neues Bild.\n")
                       .arg(GermanNumbers::counted(made, "Miniaturbild", "Miniaturbilder"))
                       .arg(size.width())
                       .arg(size.height())
                       .arg(GermanNumbers::counted(job.count() - made, "Eintrag", "Einträge")));
    if (missed.isEmpty())
        return 0;
    // The last two texts are filled in by one arg call, so a file name that contains "%1" or "%3"
    // is not taken for a placeholder.
    CliOutput::err(QStringLiteral("Für %1 Dateien konnte kein Miniaturbild gebildet werden (kein Bild darin, "
                                  "beschädigt oder nicht vorhanden%2):\n%3")
                       .arg(missed.size())
                       .arg(withVlc ? QString()
                                    : QStringLiteral("; DVD-Ordner brauchen libvlc (%1)").arg(vlc.missingNames()),
                            missed.join(QLatin1Char('\n'))));
    return 1;
}

} // namespace

ZkatCommand thumbnailsCommand()
{
    return {QStringLiteral("thumbnails"), QStringLiteral("thumbnails PROJEKT [--size 0.5|0.75|1|1.5|2] [--jobs N] [--force]"),
            QStringLiteral("Miniaturbilder aller Einträge bilden und speichern"), run};
}

} // namespace zelkora
