/*
 * Lists the files of a project that do not exist, by running the existence job in place over all
 * entries and then reading the fileExists flag of each. The paths go to standard output and the
 * summary to standard error, so a pipe receives the paths alone. The project is neither claimed
 * nor saved.
 */
#include "ZkatCommand.h"

#include "model/GermanNumbers.h"

#include "CliArgs.h"
#include "CliOutput.h"
#include "CliProject.h"
#include "media/ExistenceJob.h"
#include "model/CZelkoraDoc.h"

#include <QDir>
#include <cstdio>

namespace zelkora {

namespace {

int run(const QStringList& argv)
{
    CliArgs args(argv, {});
    if (!args.ok(1, 1))
        return 2;
    CZelkoraDoc& doc = CliProject::document();
    if (!CliProject::open(doc, args.positional[0]))
        return 1;
    for (auto& e : doc.allEntries)
        doc.shownEntries.push_back(e.get());
    ExistenceJob(doc, doc.shownEntries).runHere();
    int missing = 0;
    for (CListData* e : doc.shownEntries) {
        if (!e->fileExists) {
            CliOutput::out(QDir::toNativeSeparators(e->fullPath()) + QLatin1Char('\n'));
            ++missing;
        }
    }
    // The verb follows the number of missing files, not the total: 1 takes "fehlt", 0 or 2 take
    // "fehlen".
    std::fputs(QStringLiteral("%1 von %2 %3.\n")
                   .arg(missing)
                   .arg(GermanNumbers::counted(qint64(doc.shownEntries.size()), "Datei", "Dateien"),
                        missing == 1 ? QStringLiteral("fehlt") : QStringLiteral("fehlen"))
                   .toUtf8().constData(), stderr);
    return missing ? 1 : 0;
}

} // namespace

ZkatCommand checkCommand()
{
    return {QStringLiteral("check"),
            QStringLiteral("check PROJEKT"),
            QStringLiteral("Test auf Existenz; Status 1, wenn Dateien fehlen"), run};
}

} // namespace zelkora
