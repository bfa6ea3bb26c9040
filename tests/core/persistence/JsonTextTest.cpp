#include "EntryFixtures.h"
#include "persistence/JsonText.h"
#include "persistence/ProjectJson.h"

#include <QJsonDocument>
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
