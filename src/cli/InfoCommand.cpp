/*
 * Shows the technical properties MediaInfo reads from one video file or DVD folder, without any
 * project. The path and title number are checked first, then MediaInfo is loaded, and a folder is
 * resolved to the one that holds the DVD. The record read is converted to JSON in either case;
 * --json prints that object, and the plain listing picks its values from it by name.
 */
#include "ZkatCommand.h"

#include "CliArgs.h"
#include "CliOutput.h"
#include "CliProject.h"
#include "media/CMediaInfoReader.h"
#include "media/FolderWalker.h"
#include "model/CMediaInfoData.h"
#include "model/GermanNumbers.h"
#include "persistence/ProjectJson.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace zelkora {

namespace {

int run(const QStringList& argv)
{
    CliArgs args(argv, {QStringLiteral("title")}, {QStringLiteral("json")});
    if (!args.ok(1, 1))
        return 2;
    QString path = args.positional[0];
    const QFileInfo info(path);
    if (!info.exists()) {
        CliOutput::err(QStringLiteral("„%1“ gibt es nicht.").arg(QDir::toNativeSeparators(path)));
        return 1;
    }
    bool titleOk = true;
    // toInt() answers 0 for text that is no number, which would pass as a title, so titleOk has to
    // be tested along with the range.
    const int title = args.option(QStringLiteral("title"), QStringLiteral("0")).toInt(&titleOk);
    if (!titleOk || title < 0 || title > 99) {
        CliOutput::err(QStringLiteral("Die Titelnummer muss zwischen 0 und 99 liegen."));
        return 2;
    }
    if (!CliProject::loadMediaInfo())
        return 1;
    if (info.isDir()) {
        // The trailing slash lets the subfolder be appended directly: D:/Film becomes D:/Film/
        // and, if the DVD lies below it, D:/Film/VIDEO_TS/. A negative answer of isDvdFolder()
        // means no DVD.
        path = QDir(info.absoluteFilePath()).absolutePath() + QLatin1Char('/');
        // The folder that holds VIDEO_TS stands for its DVD; any other folder has nothing to read.
        if (FolderWalker::isDvdFolder(path) < 0 && FolderWalker::isDvdFolder(path + QStringLiteral("VIDEO_TS")) >= 0)
            path += QStringLiteral("VIDEO_TS/");
        // Asked again because the path may have changed just above. The message names the folder
        // as the user typed it.
        if (FolderWalker::isDvdFolder(path) < 0) {
            CliOutput::err(QStringLiteral("„%1“ ist ein Ordner, aber kein DVD-Ordner (keine VIDEO_TS.IFO).")
                               .arg(QDir::toNativeSeparators(args.positional[0])));
            return 1;
        }
    }
    CMediaInfoData record;
    CMediaInfoReader::read(path, CMediaInfoReader::Full, record, unsigned(title));
    const QJsonObject json = ProjectJson::mediaInfoToJson(record);
    if (args.flag(QStringLiteral("json"))) {
        CliOutput::out(QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Indented)));
        return 0;
    }
    QString text;
    for (const QString& name : ProjectJson::mediaInfoFieldOrder()) {
        const QJsonValue v = json.value(name);
        // Texts are shown as they are and frameRate with two decimals; every other number is taken
        // as whole. toInteger() gives 0 for a fraction, so a further field with decimals needs a
        // case like frameRate.
        const QString value = v.isString() ? v.toString()
                              : name == QLatin1String("frameRate") ? GermanNumbers::decimal2(v.toDouble())
                                                                    : QString::number(v.toInteger());
        // Names are padded to 20 characters but not cut; a longer one would run straight into its
        // value.
        text += name.leftJustified(20) + value + QLatin1Char('\n');
    }
    CliOutput::out(text);
    return 0;
}

} // namespace

ZkatCommand infoCommand()
{
    return {QStringLiteral("info"),
            QStringLiteral("info DATEI-ODER-DVD-ORDNER [--title N] [--json]"),
            QStringLiteral("technische Eigenschaften (MediaInfo)"), run};
}

} // namespace zelkora
