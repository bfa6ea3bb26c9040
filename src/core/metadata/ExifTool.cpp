#include "ExifTool.h"

#include "app/SettingsStore.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace zelkora {

QString ExifTool::programPath(const QString& configured)
{
    if (!configured.isEmpty()) {
        const QFileInfo info(configured);
        // Any execute bit: for root every file counts as executable otherwise.
        if (info.isFile() && (info.permissions() & (QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther)))
            return info.absoluteFilePath();
    }
    return QStandardPaths::findExecutable(QStringLiteral("exiftool"));
}

QString ExifTool::programPath(const SettingsStore& settings)
{
    return programPath(settings.readString(QString::fromLatin1(SettingsStore::kIni),
                                           QString::fromLatin1(SettingsStore::kExifTool), QString()));
}

QString ExifTool::missingText()
{
    return QStringLiteral("Das Programm ExifTool wurde nicht gefunden. Ohne es können keine Kameradaten und "
                          "Geodaten gelesen werden.\nBitte das Paket libimage-exiftool-perl installieren.");
}

QStringList ExifTool::arguments(MetadataParser::Mode mode)
{
    if (mode == MetadataParser::GeoData) {
        // One marker line per file and one line per track point. ExifTool 12 prints the -p
        // format again for every embedded document (-ee: the track points) and drops a line
        // when one of its tags is missing. So -m keeps lines with missing tags (their fields
        // stay empty: the speed reference, the GPS time of many tracks), the creation date is
        // taken from the main document ($Main:), and the marker of an embedded document, which
        // has no file name, comes out empty ("***  ***") and is passed over by the parser.
        return {QStringLiteral("-ee"),
                QStringLiteral("-m"),
                QStringLiteral("-c"),
                QStringLiteral("%.6f"),
                QStringLiteral("-d"),
                QStringLiteral("%Y-%m-%dT%H:%M:%SZ"),
                QStringLiteral("-charset"),
                QStringLiteral("UTF8"),
                QStringLiteral("-p"),
                QStringLiteral("*** $FileName ***"),
                QStringLiteral("-p"),
                QStringLiteral("$gpslatitude| $gpslongitude| $gpsaltitude| $gpsspeed $GPSSpeedRef| $gpstimestamp| "
                               "$Main:DateTimeOriginal"),
                QStringLiteral("-@"),
                QStringLiteral("-")};
    }
    // "-charset Latin" of older versions mixes encodings in ExifTool 12 (file names stay
    // UTF-8): everything is read as UTF-8 instead.
    return {QStringLiteral("-@"),     QStringLiteral("-"),       QStringLiteral("-sort"),
            QStringLiteral("-g2"),    QStringLiteral("-c"),      QStringLiteral("%d %d %.8f"),
            QStringLiteral("-lang"),  QStringLiteral("de"),      QStringLiteral("-charset"),
            QStringLiteral("UTF8"),   QStringLiteral("-d"),      QStringLiteral("%Y.%m.%d %H:%M:%S")};
}

} // namespace zelkora
