#include "ExifTool.h"

#include "app/SettingsStore.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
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

QString ExifTool::newToken()
{
    const quint64 n = QRandomGenerator::system()->generate64();
    return QStringLiteral("Z%1").arg(n, 16, 16, QLatin1Char('0'));
}

QStringList ExifTool::arguments(MetadataParser::Mode mode, const QString& token)
{
    // Tag values may hold line breaks: printed as they are, a value could start a line of its
    // own that looks like a marker or a file line. The filter makes every value one line.
    QStringList args{QStringLiteral("-api"), QStringLiteral("Filter=tr/\\r\\n/  /")};
    if (mode == MetadataParser::GeoData) {
        // One marker line per file and one line per track point. ExifTool 12 prints the -p
        // format again for every embedded document (-ee: the track points) and drops a line
        // when one of its tags is missing. So -m keeps lines with missing tags (their fields
        // stay empty: the speed reference, the GPS time of many tracks), the creation date is
        // taken from the main document ($Main:), and the marker of an embedded document, which
        // has no folder or file name, names the path "/" and is passed over by the parser.
        // The marker names the whole path as it was given, so that two files of the same name
        // in different folders never take each other's track. The GPS time field holds the
        // sample's full date and time where the file has one (NMEA tracks carry a date and time
        // per sentence but no bare time stamp), else the bare time stamp: a GPX file can then
        // give every point its own time.
        args << QStringLiteral("-ee") << QStringLiteral("-m") << QStringLiteral("-c") << QStringLiteral("%.6f")
             << QStringLiteral("-d") << QStringLiteral("%Y-%m-%dT%H:%M:%SZ") << QStringLiteral("-charset")
             << QStringLiteral("UTF8") << QStringLiteral("-p")
             << QStringLiteral("*** %1 $Directory/$FileName ***").arg(token) << QStringLiteral("-p")
             << QStringLiteral("$gpslatitude| $gpslongitude| $gpsaltitude| $gpsspeed $GPSSpeedRef| "
                               "${gpstimestamp;$_ = \"\" if defined $self->GetValue(\"GPSDateTime\")}$gpsdatetime| "
                               "$Main:DateTimeOriginal");
    } else {
        // "-charset Latin" of older versions mixes encodings in ExifTool 12 (file names stay
        // UTF-8): everything is read as UTF-8 instead.
        args << QStringLiteral("-sort") << QStringLiteral("-g2") << QStringLiteral("-c") << QStringLiteral("%d %d %.8f")
             << QStringLiteral("-lang") << QStringLiteral("de") << QStringLiteral("-charset") << QStringLiteral("UTF8")
             << QStringLiteral("-d") << QStringLiteral("%Y.%m.%d %H:%M:%S");
    }
    // The argument file comes last: nothing in it can be taken for an option given here.
    args << QStringLiteral("-@") << QStringLiteral("-");
    return args;
}

} // namespace zelkora
