/*
 * Turns catalogue entries into JSON and back. One path builds a QJsonObject, a second writes the
 * same members straight into a JsonText, and a third fills a new CListData from an object. The
 * media record's text and integer members go through shared tables of member pointers in all
 * three, so one table line serves both directions. Reading runs through a Reader that gathers
 * problems while the fields are filled; the entry is dropped at the end if one was found. A dump
 * read from a stream is collected completely before the document is emptied, so a bad entry costs
 * the document nothing.
 */
#include "ProjectJson.h"

#include "platform/LocalPath.h"

#include "model/CZelkoraDoc.h"

#include "JsonEntryStream.h"
#include "JsonText.h"

#include <QJsonArray>
#include <QLocale>

#include <algorithm>
#include <cstring>
#include <limits>

namespace zelkora {

namespace {

// The media record's fields in stored order, by type, so that both directions share one list.
struct StringField { const char* name; SharedText CMediaInfoData::*member; };
struct Int32Field { const char* name; int32_t CMediaInfoData::*member; };
struct Int64Field { const char* name; int64_t CMediaInfoData::*member; };

// A new text member of the record needs a line here and its name in mediaInfoFieldOrder(), which
// is kept by hand. The order within these tables decides only which bad field is met first on
// reading; the written order comes from sorting by name. frameRate is the one floating-point
// member, so it has no table and is handled by hand wherever the tables are walked.
const StringField kMediaStrings[] = {
    {"fileExtension", &CMediaInfoData::fileExtension},
    {"mediaFileName", &CMediaInfoData::mediaFileName},
    {"encodedDate", &CMediaInfoData::encodedDate},
    {"fileModifiedDate", &CMediaInfoData::fileModifiedDate},
    {"containerFormat", &CMediaInfoData::containerFormat},
    {"containerProfile", &CMediaInfoData::containerProfile},
    {"durationText", &CMediaInfoData::durationText},
    {"displayAspectRatio", &CMediaInfoData::displayAspectRatio},
    {"videoBitRateMode", &CMediaInfoData::videoBitRateMode},
    {"videoCodec", &CMediaInfoData::videoCodec},
    {"videoCodecProfile", &CMediaInfoData::videoCodecProfile},
    {"videoCodecSettings", &CMediaInfoData::videoCodecSettings},
    {"videoCodecIdInfo", &CMediaInfoData::videoCodecIdInfo},
    {"videoCodecId", &CMediaInfoData::videoCodecId},
    {"audioFormat", &CMediaInfoData::audioFormat},
    {"audioFormatVersion", &CMediaInfoData::audioFormatVersion},
    {"audioFormatProfile", &CMediaInfoData::audioFormatProfile},
    {"audioCodec", &CMediaInfoData::audioCodec},
    {"audioCodecIdInfo", &CMediaInfoData::audioCodecIdInfo},
    {"audioCodecId", &CMediaInfoData::audioCodecId},
};
const Int32Field kMediaInts[] = {
    {"videoCount", &CMediaInfoData::videoCount},     {"audioCount", &CMediaInfoData::audioCount},
    {"width", &CMediaInfoData::width},               {"height", &CMediaInfoData::height},
    {"videoBitRate", &CMediaInfoData::videoBitRate}, {"frameCount", &CMediaInfoData::frameCount},
    {"audioBitRate", &CMediaInfoData::audioBitRate}, {"samplingRate", &CMediaInfoData::samplingRate},
    {"channels", &CMediaInfoData::channels},
};
const Int64Field kMediaInt64s[] = {
    {"fileSize", &CMediaInfoData::fileSize},
    {"duration", &CMediaInfoData::duration},
};

QJsonArray toArray(const QStringList& list) { return QJsonArray::fromStringList(list); }

// Groups become an array and not an object keyed by groupName, so their order and repeated group
// names survive. writeMetadata() has to produce the same members.
QJsonArray metadataToJson(const CMetadaten& m)
{
    QJsonArray items;
    for (const CPropValue& v : m.values) {
        items.append(QJsonObject{{"groupName", v.groupName},
                                 {"tagNames", toArray(v.tagNames)},
                                 {"tagValues", toArray(v.tagValues)}});
    }
    return items;
}

// Reads JSON into typed fields and remembers the first field that had the wrong type or a
// number the field cannot hold; nothing is ever silently rounded, cut or wrapped.
class Reader
{
public:
    explicit Reader(QString* error) : m_error(error) {}

    bool ok() const { return m_ok; }
    // Names fields inside a nested object in messages ("scenes[0].begin").
    void setPrefix(const QString& prefix) { m_prefix = prefix; }

    // Missing and null count as "not given": the result is a null value and no failure is noted. A
    // wrong type also gives null, but marks the reader as failed. Callers therefore test the type
    // of what they get and leave their field alone when it does not match.
    QJsonValue take(const QJsonObject& o, const char* name, QJsonValue::Type type)
    {
        const QJsonValue v = o.value(QLatin1String(name));
        if (v.isUndefined() || v.isNull())
            return {};
        if (v.type() != type) {
            fail(name);
            return {};
        }
        return v;
    }
    void string(const QJsonObject& o, const char* name, QString& out)
    {
        const QJsonValue v = take(o, name, QJsonValue::String);
        if (v.isString())
            out = v.toString();
    }
    void string(const QJsonObject& o, const char* name, SharedText& out)
    {
        // Starting from the current text means a missing field writes back what was there, so the
        // default is kept just as in the QString overload.
        QString text = out;
        string(o, name, text);
        out = text;
    }
    // The limits default to those of the target type, so the cast at the end cannot wrap. For an
    // int32_t field, 3000000000 is above 2147483647 and is refused, and the field keeps its old
    // value.
    template<typename T>
    void integer(const QJsonObject& o, const char* name, T& out, qint64 low = std::numeric_limits<T>::min(),
                 qint64 high = std::numeric_limits<T>::max())
    {
        const QJsonValue v = take(o, name, QJsonValue::Double);
        if (!v.isDouble())
            return;
        // toInteger() returns its default for fractions and for numbers beyond 64 bits: two
        // different defaults tell those apart from a real value.
        const qint64 a = v.toInteger(0);
        // For 2.5 the two calls give 0 and 1, which differ, so the value is refused. A real 0
        // gives 0 both times and passes.
        const qint64 b = v.toInteger(1);
        if (a != b || a < low || a > high) {
            // The number is passed on as a double so that the message can show a fraction such as
            // 2.5 as it was written.
            outOfRange(name, v.toDouble(), low, high);
            return;
        }
        out = T(a);
    }
    void real(const QJsonObject& o, const char* name, double& out)
    {
        const QJsonValue v = take(o, name, QJsonValue::Double);
        if (v.isDouble())
            out = v.toDouble();
    }
    // Unlike the scalar readers, this one empties the target even when the field is missing. An
    // element that is not a string marks the failure and adds an empty string; the loop goes on,
    // since entryFromJson() discards the entry anyway.
    void strings(const QJsonObject& o, const char* name, QStringList& out)
    {
        const QJsonValue v = take(o, name, QJsonValue::Array);
        out.clear();
        for (const QJsonValue& s : v.toArray()) {
            if (!s.isString())
                fail(name);
            out.append(s.toString());
        }
    }
    // The objects of a list, each read by item with the prefix "name[i]".
    template<typename F>
    void objects(const QJsonObject& o, const char* name, F&& item)
    {
        const QJsonArray list = take(o, name, QJsonValue::Array).toArray();
        // The outer prefix is kept so that lists can sit inside named objects. For the third
        // cameraData item the prefix becomes "cameraData[2].", and a bad tagNames in it is
        // reported as "cameraData[2].tagNames".
        const QString outer = m_prefix;
        for (qsizetype i = 0; i < list.size(); ++i) {
            m_prefix = QStringLiteral("%1%2[%3].").arg(outer, QLatin1String(name)).arg(i);
            if (!list[i].isObject()) {
                // The outer prefix has to be back before fail(), which puts m_prefix in front of
                // the name itself. Otherwise the index would appear twice in the message.
                m_prefix = outer;
                fail(QStringLiteral("%1[%2]").arg(QLatin1String(name)).arg(i).toUtf8().constData());
                break;
            }
            item(list[i].toObject());
        }
        m_prefix = outer;
    }
    // A name's exact bytes (base64), when the entry has them, in place of its readable form.
    void bytesName(const QJsonObject& o, const char* name, QString& out)
    {
        // Must run after the readable name has been read into out: a missing or empty bytes field
        // leaves that name standing, while a valid one replaces it.
        QString text;
        string(o, name, text);
        if (text.isEmpty())
            return;
        // With the abort option one invalid character makes decoding fail. The default would skip
        // it and yield a different name without notice.
        const auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            fail(name);
        else
            out = LocalPath::decode(decoded.decoded);
    }
    void metadata(const QJsonObject& o, const char* name, CMetadaten& out)
    {
        out.clear();
        objects(o, name, [&](const QJsonObject& item) {
            CPropValue v;
            string(item, "groupName", v.groupName);
            strings(item, "tagNames", v.tagNames);
            strings(item, "tagValues", v.tagValues);
            out.values.push_back(std::move(v));
        });
    }
    // Also used for base64 text that does not decode, so the message then speaks of a wrong type
    // although the field is a string.
    void fail(const char* name)
    {
        report(QStringLiteral("Das Feld „%1“ hat einen falschen Typ.").arg(m_prefix + QLatin1String(name)));
    }
    void outOfRange(const char* name, double value, qint64 low, qint64 high)
    {
        report(QStringLiteral("Das Feld „%1“ hat den Wert %2; erlaubt sind ganze Zahlen von %3 bis %4.")
                   .arg(m_prefix + QLatin1String(name))
                   .arg(QString::number(value, 'g', QLocale::FloatingPointShortest))
                   .arg(low)
                   .arg(high));
    }

private:
    void report(const QString& text)
    {
        // Later problems do not overwrite the first message. Without an error pointer the failure
        // still counts, because m_ok is cleared either way.
        if (m_ok && m_error)
            *m_error = text;
        m_ok = false;
    }

    // Not owned, may be null, and left untouched as long as nothing fails.
    QString* m_error;
    QString m_prefix;
    bool m_ok = true;
};

} // namespace

// QJsonObject sorts its keys, so the stored order cannot be read off mediaInfoToJson()'s result;
// this list supplies it. Its names must match the keys written there, frameRate included.
const QStringList& ProjectJson::mediaInfoFieldOrder()
{
    static const QStringList order{
        "fileSize", "fileExtension", "mediaFileName", "encodedDate", "fileModifiedDate",
        "videoCount", "audioCount", "containerFormat", "containerProfile", "duration",
        "durationText", "width", "height", "videoBitRate", "displayAspectRatio", "frameRate",
        "videoBitRateMode", "videoCodec", "videoCodecProfile", "videoCodecSettings",
        "videoCodecIdInfo", "videoCodecId", "frameCount", "audioBitRate", "samplingRate",
        "channels", "audioFormat", "audioFormatVersion", "audioFormatProfile", "audioCodec",
        "audioCodecIdInfo", "audioCodecId"};
    return order;
}

QJsonObject ProjectJson::mediaInfoToJson(const CMediaInfoData& record)
{
    QJsonObject m;
    // The cast picks QJsonValue's qint64 constructor. Where int64_t is long and qint64 is long
    // long, the bare value would be ambiguous between the numeric constructors.
    for (const auto& f : kMediaInt64s)
        m[f.name] = qint64(record.*f.member);
    for (const auto& f : kMediaInts)
        m[f.name] = record.*f.member;
    for (const auto& f : kMediaStrings)
        m[f.name] = (record.*f.member).text();
    m["frameRate"] = record.frameRate;
    return m;
}

// A key added or renamed here needs the same change in writeEntry(), at its place in name order,
// or the two outputs drift apart. The entry version is not part of this object.
QJsonObject ProjectJson::entryToJson(const CListData& e)
{
    QJsonObject o;
    // The folder as stored, not carried over: a dump shows what the file holds.
    o["directory"] = e.directory.text();
    o["fileName"] = e.fileName;
    // Names that are not UTF-8 have no exact form in standard JSON (tools turn their escapes
    // into U+FFFD): their bytes go beside them, and restore prefers those.
    if (LocalPath::hasRawBytes(e.directory))
        o["directoryBytes"] = QString::fromLatin1(LocalPath::encode(e.directory).toBase64());
    if (LocalPath::hasRawBytes(e.fileName))
        o["fileNameBytes"] = QString::fromLatin1(LocalPath::encode(e.fileName).toBase64());
    // Written for the reader of the dump only: entryFromJson() works the type out from the file
    // name. The date's text and thumbnailSize are likewise not read back.
    o["type"] = e.type.text();
    o["description"] = e.description;
    o["persons"] = e.persons;
    o["places"] = e.places;
    o["date"] = QJsonObject{{"value", e.date.value},
                            {"status", e.date.status},
                            {"text", e.date.listText()}};
    // Null stands for "no record" and reads back as none, whereas a record holding only default
    // values is written out in full and stays a record.
    o["mediaInfo"] = e.mediaInfo ? QJsonValue(mediaInfoToJson(*e.mediaInfo)) : QJsonValue::Null;
    QJsonArray scenes;
    for (const CSzene& s : e.scenes)
        scenes.append(QJsonObject{{"begin", s.begin}, {"end", s.end}, {"description", s.description}});
    o["scenes"] = scenes;
    o["origin"] = int(e.origin);
    o["volumeSerial"] = qint64(e.volumeSerial);
    o["thumbnailSize"] = qint64(e.thumbnailSize());
    o["thumbnailData"] = QString::fromLatin1(e.thumbnailData.toBase64());
    o["cameraData"] = metadataToJson(e.cameraData);
    o["geoData"] = metadataToJson(e.geoData);
    return o;
}

namespace {

// The media record's members sorted by name, the order in which QJsonObject keeps them.
struct NamedMember
{
    const char* name;
    // At most one of the three pointers is set, and it tells writeEntry() which type to write.
    // None set means frameRate.
    const StringField* text = nullptr;
    const Int32Field* int32 = nullptr;
    const Int64Field* int64 = nullptr;
};

const std::vector<NamedMember>& mediaMembersByName()
{
    // Built once, on first use. The pointers stay valid because the tables they point into live as
    // long as the program.
    static const std::vector<NamedMember> sorted = [] {
        std::vector<NamedMember> m;
        for (const auto& f : kMediaStrings)
            m.push_back({f.name, &f});
        for (const auto& f : kMediaInts)
            m.push_back({f.name, nullptr, &f});
        for (const auto& f : kMediaInt64s)
            m.push_back({f.name, nullptr, nullptr, &f});
        m.push_back({"frameRate"});
        // Comparing bytes gives QJsonObject's order because the names are plain ASCII. A name that
        // begins another comes first, so "duration" precedes "durationText".
        std::sort(m.begin(), m.end(), [](const NamedMember& a, const NamedMember& b) { return std::strcmp(a.name, b.name) < 0; });
        return m;
    }();
    return sorted;
}

// The three keys are already in name order, so the text matches what metadataToJson() gives.
void writeMetadata(JsonText& json, const CMetadaten& m)
{
    json.beginArray();
    for (const CPropValue& v : m.values) {
        json.beginObject();
        json.key("groupName");
        json.value(v.groupName);
        json.key("tagNames");
        json.strings(v.tagNames);
        json.key("tagValues");
        json.strings(v.tagValues);
        json.endObject();
    }
    json.endArray();
}

} // namespace

// Keys go out in the order of the calls, so sorting is up to this code: a new key has to be
// inserted at its alphabetical place and not appended.
void ProjectJson::writeEntry(JsonText& json, const CListData& e, const int32_t* entryVersion)
{
    // The members in name order, as entryToJson's object holds them.
    json.beginObject();
    json.key("cameraData");
    writeMetadata(json, e.cameraData);
    json.key("date");
    json.beginObject();
    json.key("status");
    json.value(int64_t(e.date.status));
    json.key("text");
    json.value(e.date.listText());
    json.key("value");
    json.value(e.date.value);
    json.endObject();
    json.key("description");
    json.value(e.description);
    json.key("directory");
    json.value(e.directory);
    if (LocalPath::hasRawBytes(e.directory)) {
        json.key("directoryBytes");
        json.value(QString::fromLatin1(LocalPath::encode(e.directory).toBase64()));
    }
    // The optional keys have their sorted places too: "entryVersion" falls between
    // "directoryBytes" and "fileName".
    if (entryVersion) {
        json.key("entryVersion");
        json.value(int64_t(*entryVersion));
    }
    json.key("fileName");
    json.value(e.fileName);
    if (LocalPath::hasRawBytes(e.fileName)) {
        json.key("fileNameBytes");
        json.value(QString::fromLatin1(LocalPath::encode(e.fileName).toBase64()));
    }
    json.key("geoData");
    writeMetadata(json, e.geoData);
    json.key("mediaInfo");
    if (e.mediaInfo) {
        const CMediaInfoData& m = *e.mediaInfo;
        json.beginObject();
        for (const NamedMember& f : mediaMembersByName()) {
            json.key(f.name);
            if (f.text)
                json.value(m.*(f.text->member));
            else if (f.int32)
                json.value(int64_t(m.*(f.int32->member)));
            else if (f.int64)
                json.value(int64_t(m.*(f.int64->member)));
            else
                json.value(m.frameRate);
        }
        json.endObject();
    } else {
        json.null();
    }
    json.key("origin");
    json.value(int64_t(e.origin));
    json.key("persons");
    json.value(e.persons);
    json.key("places");
    json.value(e.places);
    json.key("scenes");
    json.beginArray();
    // Here "description" comes between "begin" and "end", unlike in entryToJson(), where the
    // object does the sorting.
    for (const CSzene& scene : e.scenes) {
        json.beginObject();
        json.key("begin");
        json.value(int64_t(scene.begin));
        json.key("description");
        json.value(scene.description);
        json.key("end");
        json.value(int64_t(scene.end));
        json.endObject();
    }
    json.endArray();
    json.key("thumbnailData");
    json.value(QString::fromLatin1(e.thumbnailData.toBase64()));
    json.key("thumbnailSize");
    json.value(int64_t(e.thumbnailSize()));
    json.key("type");
    json.value(e.type);
    json.key("volumeSerial");
    json.value(int64_t(e.volumeSerial));
    json.endObject();
}

// Reads on after a bad field and decides once at the end. The order of the calls therefore settles
// which of several bad fields the message names. Keys it does not ask for are ignored.
std::unique_ptr<CListData> ProjectJson::entryFromJson(const QJsonObject& o, QString* error)
{
    auto e = std::make_unique<CListData>();
    Reader r(error);
    // A plain QString holds the folder until both the readable form and the exact bytes have been
    // looked at; only the final one goes into the entry.
    QString directory;
    r.string(o, "directory", directory);
    r.string(o, "fileName", e->fileName);
    r.bytesName(o, "directoryBytes", directory);
    e->directory = directory;
    r.bytesName(o, "fileNameBytes", e->fileName);
    // Has to follow the bytes form of the name, so that the type comes from the name the entry
    // really ends up with.
    e->type = CListData::typeForFileName(e->fileName);
    r.string(o, "description", e->description);
    r.string(o, "persons", e->persons);
    r.string(o, "places", e->places);
    // A missing date becomes an empty object, so the reads below find nothing and the defaults
    // stay.
    const QJsonObject date = r.take(o, "date", QJsonValue::Object).toObject();
    r.setPrefix(QStringLiteral("date."));
    r.real(date, "value", e->date.value);
    r.integer(date, "status", e->date.status);
    // Without this reset, a later message would name a field such as "date.origin".
    r.setPrefix({});
    const QJsonValue media = r.take(o, "mediaInfo", QJsonValue::Object);
    // The record is created only when an object is given, so an entry without one keeps a null
    // mediaInfo.
    if (media.isObject()) {
        e->mediaInfo = std::make_unique<CMediaInfoData>();
        const QJsonObject m = media.toObject();
        r.setPrefix(QStringLiteral("mediaInfo."));
        for (const auto& f : kMediaInt64s)
            r.integer(m, f.name, (*e->mediaInfo).*f.member);
        for (const auto& f : kMediaInts)
            r.integer(m, f.name, (*e->mediaInfo).*f.member);
        for (const auto& f : kMediaStrings)
            r.string(m, f.name, (*e->mediaInfo).*f.member);
        r.real(m, "frameRate", e->mediaInfo->frameRate);
        r.setPrefix({});
    }
    r.objects(o, "scenes", [&](const QJsonObject& s) {
        CSzene scene;
        r.integer(s, "begin", scene.begin);
        r.integer(s, "end", scene.end);
        r.string(s, "description", scene.description);
        e->scenes.push_back(std::move(scene));
    });
    r.integer(o, "origin", e->origin);
    r.integer(o, "volumeSerial", e->volumeSerial);
    QString thumbnail;
    r.string(o, "thumbnailData", thumbnail);
    // A missing thumbnail leaves the text empty, which decodes to empty data and is no failure.
    const auto decoded = QByteArray::fromBase64Encoding(thumbnail.toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        r.fail("thumbnailData");
    e->thumbnailData = decoded.decoded;
    r.metadata(o, "cameraData", e->cameraData);
    r.metadata(o, "geoData", e->geoData);
    if (!r.ok())
        return nullptr;
    return e;
}

// The entries wait in a local vector, so the whole dump is in memory before the document changes.
bool ProjectJson::readStream(QIODevice* source, CZelkoraDoc& doc, QString* error)
{
    std::vector<std::unique_ptr<CListData>> read;
    JsonEntryStream stream(source);
    const bool ok = stream.read(
        [&](const QJsonValue& v, int index, QString* why) {
            QString reason;
            // The reason stays empty when the value is not an object, which selects the fallback
            // text below. A bad field gives, for index 3, "Eintrag 3: Das Feld „date.value“ hat
            // einen falschen Typ."
            std::unique_ptr<CListData> e = v.isObject() ? entryFromJson(v.toObject(), &reason) : nullptr;
            if (!e) {
                *why = QStringLiteral("Eintrag %1: %2")
                           .arg(index)
                           .arg(reason.isEmpty() ? QStringLiteral("kein JSON-Objekt.") : reason);
                return false;
            }
            read.push_back(std::move(e));
            return true;
        },
        error);
    if (!ok)
        return false;
    // Reached only when the stream was read to a good end, since the old entries cannot be brought
    // back from here on.
    doc.deleteContents();
    for (auto& e : read)
        doc.adoptEntry(std::move(e));
    // Set even for an empty dump: the document now differs from what its project file holds.
    // ProjectLoad clears the flag instead, because its entries come from that file.
    doc.setModifiedFlag(true);
    return true;
}

} // namespace zelkora
