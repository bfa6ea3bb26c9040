/*
 * Turns the record of a media file into the German texts of a property table. properties()
 * describes the rows, and value() formats the field that belongs to a row's number, with the three
 * summaries put together by the helpers at the top. The number is the only link between a row and
 * its value, so a new row needs an entry in the table and a case in the switch.
 */
#include "PropertyTexts.h"

#include "model/CMediaInfoData.h"
#include "model/GermanNumbers.h"

namespace zelkora {

namespace {

QString bracketed(const QString& a, const QString& b) { return QStringLiteral("%1 (%2)").arg(a, b); }

QString totalSummary(const CMediaInfoData& m)
{
    QString s = bracketed(m.containerFormat, m.containerProfile) + QStringLiteral(", ");
    s += PropertyTexts::sizeText(m.fileSize) + QStringLiteral(", ");
    // The play time without its milliseconds ("01:30:00.000" -> "01:30:00").
    const qsizetype dot = m.durationText.text().indexOf(QLatin1Char('.'));
    // The text is cut before the point. When there is no point, or nothing before it, the play
    // time is left out together with its separator.
    if (dot > 0)
        s += m.durationText.text().left(dot) + QStringLiteral(", ");
    return s + m.encodedDate;
}

QString videoSummary(const CMediaInfoData& m)
{
    // The codec texts are joined on with + instead of being put through the same arg chain, so a
    // "%" and digit inside them cannot be taken for a placeholder.
    return QStringLiteral("%1 kbps, %2*%3 (%4), %5 fps, ")
               .arg(m.videoBitRate / 1000)
               .arg(m.width)
               .arg(m.height)
               .arg(m.displayAspectRatio, GermanNumbers::decimal(m.frameRate, 2))
           + bracketed(m.videoCodec, m.videoCodecProfile) + QStringLiteral("(%1)").arg(m.videoCodecSettings);
}

QString audioSummary(const CMediaInfoData& m)
{
    // Dividing by 1000.0 keeps the fraction of the sampling rate: 44100 Hz becomes 44.1, not 44.
    // The singular "Kanal" is used for exactly one channel; 0 takes the plural like 2 or 6.
    return QStringLiteral("%1 kbps, %2 KHz, ").arg(m.audioBitRate / 1000).arg(GermanNumbers::decimal(m.samplingRate / 1000.0, 3))
           + (m.channels == 1 ? QStringLiteral("%1 Kanal, ") : QStringLiteral("%1 Kanäle, ")).arg(m.channels)
           + bracketed(m.audioCodec, m.audioFormatVersion);
}

} // namespace

const std::vector<const char*>& PropertyTexts::groups()
{
    // The names are spelled as in the second column of properties(). Kameradaten and Geodaten have
    // no rows there.
    static const std::vector<const char*> g{"Zusammenfassung", "Allgemein", "Video", "Audio", "Kameradaten", "Geodaten"};
    return g;
}

const std::vector<PropertyTexts::Property>& PropertyTexts::properties()
{
    // The order here is not that of the numbers: 10 comes before 1. The numbers have gaps, but
    // their ranges carry meaning, because value() treats 20 to 49 as video and 50 to 99 as audio.
    // A new property must take a free number from the range of its group.
    static const std::vector<Property> p{
        {100, "Zusammenfassung", "Gesamt", "Zusammenfassung der Eigenschaften der Datei"},
        {101, "Zusammenfassung", "Video", "Zusammenfassung der Eigenschaften des 1. Videostreams"},
        {102, "Zusammenfassung", "Audio", "Zusammenfassung der Eigenschaften des 1. Audiostreams"},
        {10, "Allgemein", "Dateiname", "Name der Datei ohne Verzeichnis"},
        {1, "Allgemein", "Dateigröße", "Größe der Datei"},
        {2, "Allgemein", "Dateityp", "Dateierweiterung"},
        {3, "Allgemein", "Kodierdatum", "Datum der Kodierung, NICHT das Dateidatum!!)"},
        {4, "Allgemein", "Datum", "Dateidatum und Uhrzeit"},
        {5, "Allgemein", "Anz. Videos", "Anzahl der Video - Streams"},
        {6, "Allgemein", "Anz. Audios", "Anzahl der Audio - Streams"},
        {7, "Allgemein", "Format", "Format"},
        {8, "Allgemein", "Format Profile", "Format der Profiles"},
        {9, "Allgemein", "Dauer", "Spieldauer"},
        {20, "Video", "Breite", "Breite in Pixel"},
        {21, "Video", "Höhe", "Höhe in Pixel"},
        {22, "Video", "Bitrate", "Bitrate"},
        {23, "Video", "Seitenverhältnis", "Seitenverhältnis (Breite:Höhe)"},
        {24, "Video", "Framerate", "Anzahl der Bilder pro Sekunde (normal=20)"},
        {25, "Video", "Bitrate Modus", "Modus der Bitrate (Variabel oder Konstant)"},
        {26, "Video", "Codec", "Verwendeter Codec"},
        {28, "Video", "Codec Einstellung", "Einstellung des verwendeten Codec"},
        {29, "Video", "Codec ID Info", "Codec ID Info"},
        {30, "Video", "Codec ID", "Codec ID"},
        {31, "Video", "Bildanzahl", "Anzahl der Bilder im Film (Frame Count)"},
        {50, "Audio", "Bitrate", "Bitrate"},
        {51, "Audio", "Samplingrate", "Samplingrate"},
        {52, "Audio", "Kanäle", "Anzahl der Audiokanäle (1=Mono, 2=Stereo)"},
        {54, "Audio", "Format Version", "Format Version"},
        {56, "Audio", "Codec", "Verwendeter Codec"},
        {57, "Audio", "Codec ID Info", "Codec ID Info"},
        {58, "Audio", "Codec ID", "Codec ID"},
    };
    return p;
}

// Tries the largest unit first and takes the first one that gives at least 1, counting in steps of
// 1024. So 1023 stays "1023 Byte", 1536 is 1.5 KByte and 1048576 is already 1 MByte. Zero and
// negative sizes pass all three tests and are written as plain bytes.
QString PropertyTexts::sizeText(int64_t b)
{
    const double bytes = double(b);
    if (bytes / (1 << 30) >= 1)
        return GermanNumbers::decimal(bytes / (1 << 30), 3) + QStringLiteral(" GByte");
    if (bytes / (1 << 20) >= 1)
        return GermanNumbers::decimal(bytes / (1 << 20), 3) + QStringLiteral(" MByte");
    if (bytes / (1 << 10) >= 1)
        return GermanNumbers::decimal(bytes / (1 << 10), 3) + QStringLiteral(" KByte");
    return QStringLiteral("%1 Byte").arg(b);
}

QString PropertyTexts::geoGroupTitle(int count)
{
    return QStringLiteral("Anzahl der Geodaten: %1, es wird nur der 1.Wert angezeigt").arg(count);
}

// Gives an empty text for a null record, for an unknown number and for a stream property the file
// has no stream for, so a caller can ask for any number without checking first.
QString PropertyTexts::value(int number, const CMediaInfoData* record)
{
    if (!record)
        return {};
    const CMediaInfoData& m = *record;
    // Without a video stream these rows stay empty instead of showing "0 Pixel" or a rate of 0;
    // the next test does the same for audio.
    if (number >= 20 && number < 50 && m.videoCount == 0)
        return {};
    if (number >= 50 && number < 100 && m.audioCount == 0)
        return {};
    switch (number) {
    case 100: return totalSummary(m);
    // The summaries 101 and 102 lie outside the two ranges tested above, so they check for their
    // stream themselves.
    case 101: return m.videoCount ? videoSummary(m) : QString();
    case 102: return m.audioCount ? audioSummary(m) : QString();
    // Without a name the result is empty, not a lone point and extension.
    case 10: return m.mediaFileName.isEmpty() ? QString() : m.mediaFileName + QLatin1Char('.') + m.fileExtension;
    case 1: return sizeText(m.fileSize);
    case 2: return m.fileExtension;
    case 3: return m.encodedDate;
    case 4: return m.fileModifiedDate;
    case 5: return QString::number(m.videoCount);
    case 6: return QString::number(m.audioCount);
    case 7: return m.containerFormat;
    case 8: return m.containerProfile;
    // The play time as the record holds it, milliseconds included; only the summary cuts them off.
    case 9: return m.durationText;
    case 20: return QStringLiteral("%1 Pixel").arg(m.width);
    case 21: return QStringLiteral("%1 Pixel").arg(m.height);
    // Divides by 1000.0 to keep the places after the point: 1234567 becomes 1234.567 before
    // formatting. The audio bit rate and sampling rate below are treated the same way.
    case 22: return GermanNumbers::decimal(m.videoBitRate / 1000.0, 3) + QStringLiteral(" kBit / Sek.");
    case 23: return m.displayAspectRatio;
    case 24: return GermanNumbers::decimal(m.frameRate, 2) + QStringLiteral(" Bilder / Sek.");
    case 25: return m.videoBitRateMode;
    case 26: return bracketed(m.videoCodec, m.videoCodecProfile);
    case 28: return m.videoCodecSettings;
    case 29: return m.videoCodecIdInfo;
    case 30: return m.videoCodecId;
    case 31: return QString::number(m.frameCount);
    case 50: return GermanNumbers::decimal(m.audioBitRate / 1000.0, 3) + QStringLiteral(" kBit / Sek.");
    case 51: return GermanNumbers::decimal(m.samplingRate / 1000.0, 3) + QStringLiteral(" KHz");
    case 52: return QString::number(m.channels);
    case 54: return m.audioFormatVersion;
    case 56: return m.audioCodec;
    case 57: return m.audioCodecIdInfo;
    case 58: return m.audioCodecId;
    default: return {};
    }
}

} // namespace zelkora
