#include "ZkatCommand.h"

#include "CliProject.h"

#include "CliArgs.h"
#include "CliOutput.h"
#include "model/CZelkoraDoc.h"
#include "persistence/ProjectFile.h"

#include <QDir>
#include <QFileInfo>

namespace zelkora {

namespace {

int run(const QStringList& argv)
{
    CliArgs args(argv, {});
    if (!args.ok(1, 1))
        return 2;
    const QString path = args.positional[0];
    if (QFileInfo::exists(path)) {
        CliOutput::err(QStringLiteral("Die Datei „%1“ gibt es schon.").arg(QDir::toNativeSeparators(path)));
        return 1;
    }
    CZelkoraDoc& doc = CliProject::document();
    QString error;
    if (!ProjectFile::save(doc, path, &error)) {
        CliOutput::err(error);
        return 1;
    }
    return 0;
}

} // namespace

ZkatCommand newCommand()
{
    return {QStringLiteral("new"),
            QStringLiteral("new PROJEKT"),
            QStringLiteral("leeres Projekt anlegen"), run};
}

} // namespace zelkora
