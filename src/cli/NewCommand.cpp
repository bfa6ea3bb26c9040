/*
 * Creates an empty project by saving the run's document without opening anything into it first.
 */
#include "ZkatCommand.h"

#include "CliProject.h"

#include "CliArgs.h"
#include "CliOutput.h"
#include "model/CZelkoraDoc.h"

#include <QDir>
#include <QFileInfo>

namespace zelkora {

namespace {

int run(const QStringList& argv)
{
    CliArgs args(argv, {}, {CliProject::forceFlag()});
    if (!args.ok(1, 1))
        return 2;
    const QString path = args.positional[0];
    // This holds for a folder of that name too, and --force does not lift it: the flag is passed
    // on to the claim alone, so an existing project is not replaced here.
    if (QFileInfo::exists(path)) {
        CliOutput::err(QStringLiteral("Die Datei „%1“ gibt es schon.").arg(QDir::toNativeSeparators(path)));
        return 1;
    }
    CZelkoraDoc& doc = CliProject::document();
    if (!CliProject::claim(path, args))
        return 1;
    return CliProject::save(doc, path) ? 0 : 1;
}

} // namespace

ZkatCommand newCommand()
{
    return {QStringLiteral("new"),
            QStringLiteral("new PROJEKT [--force]"),
            QStringLiteral("leeres Projekt anlegen"), run};
}

} // namespace zelkora
