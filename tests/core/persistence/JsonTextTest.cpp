#include "EntryFixtures.h"
#include "persistence/JsonText.h"
#include "persistence/ProjectJson.h"
#include "platform/LocalPath.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace zelkora;

namespace {

// What Qt writes for the entry's object: the text the dump has always had.
QByteArray qtText(const CListData& e, int32_t version)
{
    QJsonObject o = ProjectJson::entryToJson(e);
    o["entryVersion"] = version;
    return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

QByteArray ownText(const CListData& e, int32_t version)
{
    JsonText json;
    ProjectJson::writeEntry(json, e, &version);
    return json.take() + '\n';
}

} // namespace

// The dump writes entries without building JSON objects; every byte must stay what Qt wrote:
// key order, indentation, escapes, lone surrogates from non-UTF-8 file names, and numbers.
TEST(JsonText, WritesEntriesExactlyAsQtDoes)
{
    std::vector<std::unique_ptr<CListData>> entries;
    entries.push_back(test::fullEntry(3));

    auto bare = std::make_unique<CListData>();
    bare->date = {std::numeric_limits<double>::quiet_NaN(), OleDate::Invalid};
    entries.push_back(std::move(bare));

    auto tricky = test::fullEntry(1);
    tricky->fileName = QStringLiteral("a\"b\\c/d\te\nf\r\x01\x1f\x7f") + QChar(0xDC80) + QStringLiteral("x")
                       + QChar(0xD83D) + QChar(0xDE00) + QChar(0xD800) + QChar(0x2028) + QStringLiteral("ü€");
    tricky->description = QString(QChar(0xD83D)); // a high surrogate at the very end
    tricky->volumeSerial = 0xFFFFFFFFu;
    tricky->date = {-0.0, OleDate::Valid};
    tricky->mediaInfo->fileSize = std::numeric_limits<int64_t>::min();
    tricky->mediaInfo->duration = std::numeric_limits<int64_t>::max();
    tricky->mediaInfo->width = std::numeric_limits<int32_t>::min();
    tricky->scenes.clear();
    tricky->cameraData.values.push_back({QString(), {}, {}});
    entries.push_back(std::move(tricky));

    for (double v : {0.0, 1e21, 1e-7, 100000.0, 0.1 + 0.2, 29.97, 41456.75, 1.0 / 3.0, 123456789012345678.0,
                     std::numeric_limits<double>::infinity(), std::numeric_limits<double>::denorm_min()}) {
        auto e = test::fullEntry(2);
        e->mediaInfo->frameRate = v;
        e->date = {v, OleDate::Valid};
        entries.push_back(std::move(e));
    }

    for (const auto& e : entries)
        EXPECT_EQ(ownText(*e, 9).toStdString(), qtText(*e, 9).toStdString());

    // Lists sit one level deeper per nesting, empty ones included.
    JsonText json(2);
    json.beginArray();
    json.endArray();
    EXPECT_EQ(json.take(), QByteArray("        [\n        ]"));
}

// The reader refuses every number a field cannot hold, with the field named, and takes a name's
// exact bytes over its readable form (which JSON tools may have turned into U+FFFD).
TEST(ProjectJsonReader, NumbersAndRawNames)
{
    const struct
    {
        const char* field;
        QJsonValue value;
        bool accepted;
    } numbers[] = {
        {"origin", 1.7, false},       {"origin", 256, false},         {"origin", 3, true},
        {"volumeSerial", -1, false},  {"volumeSerial", 4294967296.0, false},
        {"volumeSerial", 4294967295.0, true}, {"origin", QStringLiteral("1"), false},
    };
    for (const auto& n : numbers) {
        QJsonObject o = ProjectJson::entryToJson(*test::fullEntry(0));
        o[QLatin1String(n.field)] = n.value;
        QString error;
        const std::unique_ptr<CListData> e = ProjectJson::entryFromJson(o, &error);
        EXPECT_EQ(bool(e), n.accepted) << n.field << " " << n.value.toDouble();
        if (!n.accepted)
            EXPECT_TRUE(error.contains(QLatin1String(n.field))) << error.toStdString();
    }

    auto raw = test::fullEntry(0);
    raw->fileName = LocalPath::decode("Film\xff.mp4");
    raw->directory = LocalPath::decode("/media/alt\xe4/");
    QJsonObject o = ProjectJson::entryToJson(*raw);
    o[QStringLiteral("fileName")] = QStringLiteral("Film\uFFFD.mp4");
    o[QStringLiteral("directory")] = QStringLiteral("/media/alt\uFFFD/");
    QString error;
    std::unique_ptr<CListData> back = ProjectJson::entryFromJson(o, &error);
    ASSERT_TRUE(back) << error.toStdString();
    EXPECT_EQ(LocalPath::encode(back->fileName), QByteArray("Film\xff.mp4"));
    EXPECT_EQ(LocalPath::encode(back->directory), QByteArray("/media/alt\xe4/"));
    o[QStringLiteral("fileNameBytes")] = QStringLiteral("nicht base64!");
    EXPECT_FALSE(ProjectJson::entryFromJson(o, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("fileNameBytes"))) << error.toStdString();
    // A name that is UTF-8 gets no bytes field at all.
    EXPECT_FALSE(ProjectJson::entryToJson(*test::fullEntry(0)).contains(QStringLiteral("fileNameBytes")));
}
