#include "MetadataParser.h"

#include "metadata/CStartProg.h"
#include "model/CMetadaten.h"

#include <QDir>

namespace zelkora {

namespace {

QString geoError(int n)
{
    return QStringLiteral("Syntaxfehler in CDlgProgressMetadaten::GeodatenAktualisieren (%1)").arg(n);
}

QString cameraError(int n)
{
    return QStringLiteral("Syntaxfehler in CDlgProgressMetadaten::KameradatenAktualisieren (%1)").arg(n);
}

// The file a marker or file line names: the next one of the run, or, when ExifTool could not
// read that one (it then writes nothing for it), the first later one that matches. -1: none.
template<typename Match>
int nextFile(const std::vector<MetadataParser::File>& files, int after, Match matches)
{
    for (size_t i = size_t(after + 1); i < files.size(); ++i) {
        if (matches(files[i]))
            return int(i);
    }
    return -1;
}

// Skips the lines directly after *i that are equal to line *i.
void skipRepeats(const QStringList& lines, qsizetype* i)
{
    while (*i + 1 < lines.size() && lines[*i + 1] == lines[*i])
        ++*i;
}

} // namespace

const QStringList& MetadataParser::geoTagNames() { return CMetadaten::geoTagNames(); }

std::optional<QString> MetadataParser::markerPath(const QString& line, const QString& token)
{
    if (token.isEmpty() || !CStartProg::isMarker(line))
        return std::nullopt;
    const QString text = CStartProg::markerText(line);
    if (!text.startsWith(token) || text.size() <= token.size() || text[token.size()] != QLatin1Char(' '))
        return std::nullopt;
    return text.mid(token.size() + 1);
}

MetadataParser::Result MetadataParser::parse(Mode mode, const std::vector<File>& files, const QStringList& lines,
                                             bool cancelled, const QString& token)
{
    Result result;
    result.records.resize(files.size());
    result.read.assign(files.size(), false);
    result.cancelled = cancelled;
    if (mode == GeoData)
        parseGeoData(files, lines, token, result);
    else
        parseCameraData(files, lines, result);
    return result;
}

void MetadataParser::parseGeoData(const std::vector<File>& files, const QStringList& lines, const QString& token,
                                  Result& result)
{
    int last = -1;    // the file of the last marker
    int current = -1; // the file the samples belong to, -1 for none
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (const std::optional<QString> marked = markerPath(line, token)) {
            // Embedded documents (the track points of a video) repeat the format without a
            // folder or file name; their marker names "/" and belongs to the file before.
            if (marked->endsWith(QLatin1Char('/')))
                continue;
            if (result.cancelled)
                return;
            // By the whole path: files of the same name in two folders are two files.
            const QString path = QDir::cleanPath(*marked);
            const int file = nextFile(files, last, [&](const File& f) {
                return !f.fullPath.isEmpty() && QDir::cleanPath(f.fullPath) == path;
            });
            if (file < 0) {
                if (!result.errors.contains(geoError(1)))
                    result.errors.append(geoError(1));
                current = -1;
                continue;
            }
            last = current = file;
            result.read[size_t(file)] = true;
            continue;
        }
        skipRepeats(lines, &i);
        if (current < 0) {
            result.errors.append(geoError(3));
            return;
        }
        const QStringList fields = line.split(QLatin1Char('|'));
        if (fields.size() != 6) {
            if (!result.errors.contains(geoError(2)))
                result.errors.append(geoError(2));
            continue;
        }
        // Only points with both hemispheres; lines of documents without a track are empty.
        const QString& latitude = fields[0];
        const QString& longitude = fields[1];
        const bool north = latitude.endsWith(QLatin1Char('N')) || latitude.endsWith(QLatin1Char('S'));
        const bool east = longitude.endsWith(QLatin1Char('E')) || longitude.endsWith(QLatin1Char('W'));
        // A sample equal to the one before is one point: ExifTool writes the empty marker of an
        // embedded document between two samples, so equal samples are never adjacent lines.
        std::vector<CPropValue>& points = result.records[size_t(current)];
        if (north && east && (points.empty() || points.back().tagValues != fields))
            points.push_back({QString(), geoTagNames(), fields});
    }
}

void MetadataParser::parseCameraData(const std::vector<File>& files, const QStringList& lines, Result& result)
{
    static const QLatin1String fileLine("======== ");
    static const QLatin1String groupLine("---- ");
    int last = -1;
    int current = -1;
    CPropValue* group = nullptr;
    QString lastName;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (line.startsWith(fileLine)) {
            if (result.cancelled)
                return;
            const QString path = line.mid(fileLine.size());
            const int file = nextFile(files, last, [&](const File& f) { return !f.fullPath.isEmpty() && f.fullPath == path; });
            group = nullptr;
            lastName.clear();
            if (file < 0) {
                if (!result.errors.contains(cameraError(1)))
                    result.errors.append(cameraError(1));
                current = -1;
                continue;
            }
            last = current = file;
            result.read[size_t(file)] = true;
            continue;
        }
        // A run over one file has no file line.
        if (current < 0 && last < 0 && files.size() == 1) {
            current = last = 0;
            result.read[0] = true;
        }
        skipRepeats(lines, &i);
        if (current < 0) {
            result.errors.append(cameraError(2));
            return;
        }
        std::vector<CPropValue>& records = result.records[size_t(current)];
        if (line.startsWith(groupLine)) {
            const qsizetype end = line.indexOf(QLatin1String(" ----"), groupLine.size());
            if (end < 0) {
                result.errors.append(cameraError(3));
                return;
            }
            records.push_back({line.mid(groupLine.size(), end - groupLine.size()), {}, {}});
            group = &records.back();
            continue;
        }
        // "Name    : value"; long German names leave no room for the padding ("Name: value").
        qsizetype colon = line.indexOf(QLatin1String(": "));
        if (colon < 0 && line.endsWith(QLatin1Char(':')))
            colon = line.size() - 1;
        if (!group || colon < 0)
            continue;
        const QString name = line.left(colon).trimmed();
        if (name == lastName)
            continue;
        group->tagNames.append(name);
        group->tagValues.append(line.mid(colon + 1).trimmed());
        lastName = name;
    }
}

} // namespace zelkora
