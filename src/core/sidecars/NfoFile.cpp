/*
 * Translates between an entry and movie XML. write() builds the bytes from the entry; read()
 * collects what it recognises into Texts without touching an entry, and apply() then decides field
 * by field what the entry takes. Scenes travel inside the plot: plotOf() appends them and
 * splitPlot() takes them off again, so the two must agree on heading, dash and line form. The
 * origin likewise travels as a tag with a fixed prefix, and the media details are written but not
 * read back.
 */
#include "NfoFile.h"

#include "model/CListData.h"
#include "model/TimeHms.h"

#include <QDir>
#include <QHash>
#include <QFileInfo>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <cmath>

namespace zelkora {

namespace {

const QString kScenes = QStringLiteral("Szenen:");
const QString kOriginTag = QStringLiteral("Herkunft: ");
const QChar kDash(0x2013);

// The codec names those programs use, from MediaInfo's format names.
QString codecName(const QString& format)
{
    static const QHash<QString, QString> names{
        {QStringLiteral("avc"), QStringLiteral("h264")},       {QStringLiteral("hevc"), QStringLiteral("hevc")},
        {QStringLiteral("mpeg-4 visual"), QStringLiteral("mpeg4")}, {QStringLiteral("mpeg video"), QStringLiteral("mpeg2video")},
        {QStringLiteral("vp8"), QStringLiteral("vp8")},        {QStringLiteral("vp9"), QStringLiteral("vp9")},
        {QStringLiteral("av1"), QStringLiteral("av1")},        {QStringLiteral("aac"), QStringLiteral("aac")},
        {QStringLiteral("ac-3"), QStringLiteral("ac3")},       {QStringLiteral("e-ac-3"), QStringLiteral("eac3")},
        {QStringLiteral("dts"), QStringLiteral("dca")},        {QStringLiteral("mpeg audio"), QStringLiteral("mp3")},
        {QStringLiteral("opus"), QStringLiteral("opus")},      {QStringLiteral("vorbis"), QStringLiteral("vorbis")},
        {QStringLiteral("flac"), QStringLiteral("flac")},      {QStringLiteral("pcm"), QStringLiteral("pcm")},
    };
    // Keys are lower case, so "AC-3" becomes "ac-3" and then "ac3". A format not in the table is
    // passed on in lower case.
    const QString key = format.trimmed().toLower();
    return names.value(key, key);
}

// Seconds of h:mm:ss, or -1, the mark for a time not set, when the text has another form:
// "0:01:05" gives 65, "0:75:00" gives -1.
int32_t secondsOf(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() != 3)
        return -1;
    bool ok1 = false, ok2 = false, ok3 = false;
    const int h = parts[0].toInt(&ok1), m = parts[1].toInt(&ok2), s = parts[2].toInt(&ok3);
    return ok1 && ok2 && ok3 && h >= 0 && m >= 0 && m < 60 && s >= 0 && s < 60 ? h * 3600 + m * 60 + s : -1;
}

QString plotOf(const CListData& e)
{
    QString plot = e.description;
    // Scenes with neither a text nor a begin do not bring about the heading by themselves; once
    // one scene has either, all are written, blank ones included.
    bool any = false;
    for (const CSzene& s : e.scenes)
        any = any || !s.description.isEmpty() || s.begin >= 0;
    if (!any)
        return plot;
    if (!plot.isEmpty())
        plot += QStringLiteral("\n\n");
    plot += kScenes;
    for (const CSzene& s : e.scenes) {
        QString d = s.description;
        // A scene is one line when read back, so a line break inside its text would spoil the
        // whole list. The pair CR LF comes first in the pattern to become one blank, not two.
        d.replace(QRegularExpression(QStringLiteral("\r\n|\n|\r")), QStringLiteral(" "));
        plot += QLatin1Char('\n') + TimeHms::clock(s.begin) + kDash + TimeHms::clock(s.end) + QLatin1Char(' ') + d;
    }
    return plot;
}

// The plot's own text and the scenes after "Szenen:", when it has them in our form.
void splitPlot(const QString& plot, QString* description, std::optional<CArraySzene>* scenes)
{
    const QString normal = QString(plot).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // at is the position of the heading: 0 when the plot begins with it, otherwise just after the
    // blank line that plotOf() puts before it. The last such heading counts, since a description
    // may contain the same words.
    qsizetype at = normal.startsWith(kScenes + QLatin1Char('\n')) || normal == kScenes ? 0 : -1;
    if (at < 0) {
        at = normal.lastIndexOf(QStringLiteral("\n\n") + kScenes + QLatin1Char('\n'));
        if (at >= 0)
            at += 2;
    }
    if (at < 0) {
        *description = plot;
        return;
    }
    // Both times may be absent, but the dash must be there: "0:01:05–0:02:10 Text" gives 65, 130
    // and "Text".
    static const QRegularExpression line(QStringLiteral("^(\\d+:\\d\\d:\\d\\d)?\u2013(\\d+:\\d\\d:\\d\\d)? ?(.*)$"));
    CArraySzene found;
    for (const QString& l : normal.mid(at + kScenes.size() + 1).split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = line.match(l);
        // One line of another form, even an empty one at the end, makes the whole plot the
        // description and leaves scenes unset.
        if (!m.hasMatch()) {
            *description = plot; // not our appendix after all
            return;
        }
        found.push_back({m.captured(1).isEmpty() ? -1 : secondsOf(m.captured(1)),
                         m.captured(2).isEmpty() ? -1 : secondsOf(m.captured(2)), m.captured(3)});
    }
    *description = normal.left(std::max<qsizetype>(0, at - 2));
    if (at == 0)
        description->clear();
    *scenes = std::move(found);
}

} // namespace

QStringList NfoFile::lines(const QString& text)
{
    QStringList found;
    for (const QString& l : text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")))) {
        if (!l.trimmed().isEmpty())
            found << l.trimmed();
    }
    return found;
}

QString NfoFile::originText(int origin)
{
    // read() recognises an origin by comparing with these very texts: after a change, files
    // already written lose theirs when read. The position is the origin number.
    static const char* const texts[] = {"unbekannt", "eigener Film", "aus dem Internet", "gekaufter Film"};
    return QString::fromUtf8(texts[origin >= 0 && origin < 4 ? origin : 0]);
}

QByteArray NfoFile::write(CListData& e)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(4);
    xml.writeStartDocument(QStringLiteral("1.0"), true);
    xml.writeStartElement(QStringLiteral("movie"));
    // completeBaseName() cuts only the last extension: "clip.part1.mp4" gives "clip.part1". A DVD
    // is named after its folder.
    const QString name = e.isDvd() ? QDir(e.effectiveDirectory()).dirName() : QFileInfo(e.fileName).completeBaseName();
    xml.writeTextElement(QStringLiteral("title"), name);
    if (const QString plot = plotOf(e); !plot.isEmpty())
        xml.writeTextElement(QStringLiteral("plot"), plot);
    // The day goes out twice, since premiered has no time; read() prefers dateadded and so gets
    // the time back.
    if (e.date.isShown()) {
        const QDateTime when = e.date.toDateTime();
        xml.writeTextElement(QStringLiteral("premiered"), when.date().toString(Qt::ISODate));
        xml.writeTextElement(QStringLiteral("year"), QString::number(when.date().year()));
        xml.writeTextElement(QStringLiteral("dateadded"), when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    }
    for (const QString& place : lines(e.places))
        xml.writeTextElement(QStringLiteral("tag"), place);
    if (e.origin != CListData::Unknown)
        xml.writeTextElement(QStringLiteral("tag"), kOriginTag + originText(e.origin));
    for (const QString& person : lines(e.persons)) {
        xml.writeStartElement(QStringLiteral("actor"));
        xml.writeTextElement(QStringLiteral("name"), person);
        xml.writeEndElement();
    }
    if (const CMediaInfoData* m = e.mediaInfo.get()) {
        xml.writeStartElement(QStringLiteral("fileinfo"));
        xml.writeStartElement(QStringLiteral("streamdetails"));
        // A known width is enough for the video block when the stream count is 0.
        if (m->videoCount > 0 || m->width > 0) {
            xml.writeStartElement(QStringLiteral("video"));
            if (!m->videoCodec.isEmpty())
                xml.writeTextElement(QStringLiteral("codec"), codecName(m->videoCodec));
            // Both sizes must be known, which also keeps the division from a height of 0: 1920 by
            // 1080 gives "1.78".
            if (m->width > 0 && m->height > 0) {
                xml.writeTextElement(QStringLiteral("aspect"), QString::number(double(m->width) / m->height, 'f', 2));
                xml.writeTextElement(QStringLiteral("width"), QString::number(m->width));
                xml.writeTextElement(QStringLiteral("height"), QString::number(m->height));
            }
            // Milliseconds rounded to whole seconds: 90500 gives 91.
            if (m->duration > 0)
                xml.writeTextElement(QStringLiteral("durationinseconds"), QString::number(std::llround(m->duration / 1000.0)));
            xml.writeEndElement();
        }
        if (m->audioCount > 0) {
            xml.writeStartElement(QStringLiteral("audio"));
            const QString codec = m->audioFormat.isEmpty() ? m->audioCodec : m->audioFormat;
            if (!codec.isEmpty())
                xml.writeTextElement(QStringLiteral("codec"), codecName(codec));
            if (m->channels > 0)
                xml.writeTextElement(QStringLiteral("channels"), QString::number(m->channels));
            xml.writeEndElement();
        }
        xml.writeEndElement();
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

std::optional<NfoFile::Texts> NfoFile::read(const QByteArray& bytes, QString* error)
{
    QXmlStreamReader xml(bytes);
    Texts texts;
    QStringList persons, places;
    QString premiered, added;
    // Number of open elements. The calls that read or skip an element to its end swallow its end
    // token, so each such branch lowers depth itself; without that the following siblings would be
    // taken for children.
    int depth = 0;
    bool movie = false;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            const auto name = xml.name();
            if (depth == 1) {
                movie = name == QLatin1String("movie");
                if (!movie)
                    break;
            } else if (depth == 2 && name == QLatin1String("plot")) {
                QString description;
                splitPlot(xml.readElementText(QXmlStreamReader::IncludeChildElements), &description, &texts.scenes);
                texts.description = description;
                --depth;
            } else if (depth == 2 && name == QLatin1String("tag")) {
                const QString tag = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
                --depth;
                // An origin tag never becomes a place; with an unknown text it is dropped.
                if (tag.startsWith(kOriginTag)) {
                    for (int o = 0; o < 4; ++o) {
                        if (tag.mid(kOriginTag.size()) == originText(o))
                            texts.origin = o;
                    }
                } else if (!tag.isEmpty()) {
                    places << tag;
                }
            } else if (depth == 3 && name == QLatin1String("name") && xml.prefix().isEmpty()) {
                // An actor's name (only those: a <name> elsewhere is another thing's).
                const QString person = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
                --depth;
                if (!person.isEmpty())
                    persons << person;
            } else if (depth == 2 && name == QLatin1String("premiered")) {
                // Unlike the texts above, a date with child elements is an XML error here and
                // rejects the file.
                premiered = xml.readElementText().trimmed();
                --depth;
            } else if (depth == 2 && name == QLatin1String("dateadded")) {
                added = xml.readElementText().trimmed();
                --depth;
            } else if (depth == 2 && name != QLatin1String("actor")) {
                // Skipping the other children of the root means that depth 3 is reached only
                // inside an actor, which the test for name relies on.
                xml.skipCurrentElement();
                --depth;
            }
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    if (xml.hasError() || !movie) {
        if (error)
            *error = xml.hasError() ? QStringLiteral("keine gültige XML-Datei (Zeile %1: %2)")
                                          .arg(xml.lineNumber())
                                          .arg(xml.errorString())
                                    : QStringLiteral("keine NFO-Datei eines Films (<movie> fehlt)");
        return std::nullopt;
    }
    if (!persons.isEmpty())
        texts.persons = persons.join(QStringLiteral("\r\n"));
    if (!places.isEmpty())
        texts.places = places.join(QStringLiteral("\r\n"));
    // The day and time we wrote; else the day of a file written elsewhere.
    QDateTime when = QDateTime::fromString(added, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // Midnight stands in when only the day is known; with neither valid the date stays unset and
    // apply() keeps the entry's own.
    if (!when.isValid())
        when = QDateTime(QDate::fromString(premiered, Qt::ISODate), QTime(0, 0));
    if (when.isValid())
        texts.date = OleDate::fromDateTime(when);
    return texts;
}

bool NfoFile::apply(CListData& e, const Texts& t, bool overwrite)
{
    bool changed = false;
    const auto take = [&](QString& field, const std::optional<QString>& value) {
        // An empty value never clears a field, even with overwrite, and an equal one is no change.
        if (value && !value->isEmpty() && (overwrite || field.isEmpty()) && field != *value) {
            field = *value;
            changed = true;
        }
    };
    take(e.description, t.description);
    take(e.persons, t.persons);
    take(e.places, t.places);
    if (t.date && (overwrite || !e.date.isShown()) && !(e.date.value == t.date->value && e.date.status == t.date->status)) {
        e.date = *t.date;
        changed = true;
    }
    if (t.origin && (overwrite || e.origin == CListData::Unknown) && e.origin != *t.origin) {
        e.origin = uint8_t(*t.origin);
        changed = true;
    }
    // Scenes are replaced as a whole, never merged, and an empty list leaves the entry's own.
    if (t.scenes && !t.scenes->empty() && (overwrite || e.scenes.empty()) && !(e.scenes == *t.scenes)) {
        e.scenes = *t.scenes;
        changed = true;
    }
    return changed;
}

QString NfoFile::pathFor(CListData& e, const QString& folder)
{
    // For a DVD in /films/Trip: "VIDEO_TS.nfo" inside it, or "Trip.nfo" in a given folder, where
    // the fixed name would be the same for every disc.
    if (e.isDvd()) {
        const QString dvd = e.effectiveDirectory();
        if (folder.isEmpty())
            return QDir(dvd).filePath(QStringLiteral("VIDEO_TS.nfo"));
        return QDir(folder).filePath(QDir(dvd).dirName() + QStringLiteral(".nfo"));
    }
    const QString name = QFileInfo(e.fileName).completeBaseName() + QStringLiteral(".nfo");
    return QDir(folder.isEmpty() ? e.effectiveDirectory() : folder).filePath(QFileInfo(name).fileName());
}

} // namespace zelkora
