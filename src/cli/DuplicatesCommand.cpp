/*
 * Finds groups of duplicate videos in a project and prints them with the copy to keep marked. The
 * entries go through DuplicateFinder, with --content also through ContentCheck, and the resulting
 * groups are then written either as flat rows or as nested JSON. The project is read but not
 * saved; what this command stores is the picture hash cache. Progress and the closing summary are
 * kept apart from the listing.
 */
#include "ZkatCommand.h"

#include "CliArgs.h"
#include "CliOutput.h"
#include "CliProject.h"
#include "TableFormat.h"

#include <QJsonArray>
#include "TerminalCounter.h"
#include "catalog/ListColumns.h"
#include "duplicates/ContentCheck.h"
#include "duplicates/DuplicateFinder.h"
#include "duplicates/PictureHashCache.h"
#include "jobs/WorkerCount.h"
#include "model/CZelkoraDoc.h"
#include "model/GermanNumbers.h"

#include <QDir>

namespace zelkora {

namespace {

int run(const QStringList& argv)
{
    CliArgs args(argv, {QStringLiteral("format")}, {QStringLiteral("content")});
    QString format;
    if (!args.ok(1, 1) || !TableFormat::formatOption(args, &format))
        return 2;
    CZelkoraDoc& doc = CliProject::document();
    if (!CliProject::open(doc, args.positional[0]))
        return 1;
    // Borrowed pointers: the document keeps owning the entries, and the groups found below refer
    // to them through their members, so the document must outlive both.
    std::vector<CListData*> entries;
    for (auto& e : doc.allEntries)
        entries.push_back(e.get());
    // Loading before the search and saving right after it carries the hashes over from run to run.
    // The save does not wait for the content check, which is not given the cache.
    PictureHashCache cache;
    cache.load();
    std::vector<DuplicateFinder::Group> groups =
        DuplicateFinder::find(DuplicateFinder::membersOf(doc, entries), {}, 0, &cache);
    cache.save();
    if (args.flag(QStringLiteral("content"))) {
        // The groups are moved into the check, so the local list must not be read until the result
        // is taken back after the run. Everything below, the wasted total included, then counts
        // the checked groups.
        ContentCheck check(std::move(groups), WorkerCount::machine());
        TerminalCounter counter(QStringLiteral("Geprüft:"));
        check.runHere([&](int done, int total, const QString&) { counter.show(done, total); });
        counter.finish();
        groups = check.groups();
    }
    std::vector<QStringList> rows;
    int64_t wasted = 0;
    // Each member gets a row of its own, with the group number counted from 1: groups of two and
    // three members give five rows numbered 1, 1, 2, 2, 2. The wasted size is added once per
    // group, not per member.
    for (size_t g = 0; g < groups.size(); ++g) {
        wasted += groups[g].wasted;
        for (size_t i = 0; i < groups[g].members.size(); ++i) {
            const DuplicateFinder::Member& m = groups[g].members[i];
            rows.push_back({QString::number(g + 1), DuplicateFinder::kindText(groups[g].kind), DuplicateFinder::diskText(m),
                            QDir::toNativeSeparators(m.entry->effectiveDirectory()), m.entry->fileName,
                            GermanNumbers::size(m.size), ListColumns::cellText(*m.entry, 3),
                            i == groups[g].keep ? QStringLiteral("behalten") : QString()});
        }
    }
    // The JSON callback is left empty because JSON takes the branch below: it nests members inside
    // groups, which flat rows cannot show.
    if (format != QLatin1String("json"))
        TableFormat::write({QStringLiteral("Gruppe"), QStringLiteral("Art"), QStringLiteral("Datenträger"),
                        QStringLiteral("Verzeichnis"), QStringLiteral("Dateiname"), QStringLiteral("Größe"),
                        QStringLiteral("Spieldauer"), QStringLiteral("Behalten")},
                       rows, {true, false, false, false, false, true, false, false}, format, {});
    if (format == QLatin1String("json")) {
        // A list of groups, each with its kind and members, the kept one first among equals.
        static const char* const kinds[] = {"sameFile", "reencoded", "sameContent"};
        TableFormat::writeJson(groups.size(), [&groups](size_t g) {
            const DuplicateFinder::Group& group = groups[g];
            QJsonArray members;
            for (size_t i = 0; i < group.members.size(); ++i) {
                const DuplicateFinder::Member& m = group.members[i];
                // Scripts get raw numbers here, bytes and milliseconds, where the table shows
                // formatted texts. Serial and sizes are cast to qint64, a type QJsonValue takes as
                // an integer.
                members.append(QJsonObject{{QStringLiteral("volumeSerial"), qint64(m.serial)},
                                           {QStringLiteral("reachable"), m.reachable},
                                           {QStringLiteral("directory"), m.entry->effectiveDirectory()},
                                           {QStringLiteral("fileName"), m.entry->fileName},
                                           {QStringLiteral("fileSize"), qint64(m.size)},
                                           {QStringLiteral("durationMs"), qint64(m.duration)},
                                           {QStringLiteral("keep"), i == group.keep}});
            }
            // The kind's number is the index into kinds, so the three names must stay in the order
            // of the enumeration, and a further kind needs its name added there.
            return QJsonObject{{QStringLiteral("group"), qint64(g + 1)},
                               {QStringLiteral("kind"), QLatin1String(kinds[int(group.kind)])},
                               {QStringLiteral("wastedBytes"), qint64(group.wasted)},
                               {QStringLiteral("members"), members}};
        });
    }
    // The summary goes to the error channel so that the output holds nothing but the table, CSV or
    // JSON and can be piped. Finding no duplicates is a success too.
    CliOutput::err(QStringLiteral("%1, %2 in den Kopien außer den behaltenen.")
                       .arg(GermanNumbers::counted(qint64(groups.size()), "Gruppe doppelter Videos",
                                                   "Gruppen doppelter Videos"),
                            GermanNumbers::size(wasted)));
    return 0;
}

} // namespace

ZkatCommand duplicatesCommand()
{
    return {QStringLiteral("duplicates"), QStringLiteral("duplicates PROJEKT [--content] [--format text|csv|json]"),
            QStringLiteral("Doppelte Videos finden (gleiche Datei, anders kodiert; --content prüft den Inhalt)"), run};
}

} // namespace zelkora
