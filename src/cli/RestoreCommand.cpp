#include "ZkatCommand.h"

#include "CliProject.h"

#include "CliArgs.h"
#include "CliOutput.h"
#include "model/CListData.h"
#include "model/CZelkoraDoc.h"
#include "persistence/ProjectJson.h"
#include "persistence/ProjectReader.h"

#include <QFile>
#include <cstdio>

namespace zelkora {

namespace {

int run(const QStringList& argv)
{
    CliArgs args(argv, {}, {CliProject::forceFlag()});
    if (!args.ok(2, 2))
        return 2;
    const QString input = args.positional[0];
    QFile file;
    if (input == QLatin1String("-")) {
        file.open(stdin, QIODevice::ReadOnly);
    } else {
        // Pipes are fine: the input is read as a stream.
        const QString why = ProjectReader::openForReading(file, input, true);
        if (!why.isEmpty()) {
            CliOutput::err(why);
            return 1;
        }
    }
    CZelkoraDoc& doc = CliProject::document();
    doc.setDriveSource({});
    QString error;
    if (!ProjectJson::readStream(&file, doc, &error)) {
        CliOutput::err(error);
        return 1;
    }
    // A tool that did not keep a name's bytes (see "fileNameBytes" in the dump) leaves U+FFFD
    // in its place: the entry would no longer find its file.
    const QChar replacement(0xFFFD);
    for (size_t i = 0; i < doc.allEntries.size(); ++i) {
        const CListData& e = *doc.allEntries[i];
        if (e.directory.text().contains(replacement) || e.fileName.contains(replacement))
            CliOutput::err(QStringLiteral("Warnung: Eintrag %1 („%2“) enthält das Ersatzzeichen U+FFFD; seine Datei "
                                          "wird so nicht gefunden.")
                               .arg(i)
                               .arg(e.directory + e.fileName));
    }
    if (!CliProject::claim(args.positional[1], args))
        return 1;
    return CliProject::save(doc, args.positional[1]) ? 0 : 1;
}

} // namespace

ZkatCommand restoreCommand()
{
    return {QStringLiteral("restore"),
            QStringLiteral("restore JSON PROJEKT [--force]"),
            QStringLiteral("JSON (wie von dump) als Projekt schreiben"), run};
}

} // namespace zelkora
