#include "EntryFixtures.h"
#include "catalog/ListColumns.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace zelkora;

namespace {

QStringList rowTexts(CListData& e)
{
    QStringList row;
    for (int c = 0; c < ListColumns::Count; ++c)
        row.append(ListColumns::cellText(e, c));
    return row;
}

} // namespace

TEST(ListColumns, TitlesAndAlignment)
{
    EXPECT_EQ(ListColumns::title(0), QStringLiteral("Dateiname"));
    EXPECT_EQ(ListColumns::title(7), QStringLiteral("Höhe"));
    EXPECT_EQ(ListColumns::title(12), QStringLiteral("Anz. Geodaten"));
    EXPECT_FALSE(ListColumns::isRightAligned(5));
    EXPECT_TRUE(ListColumns::isRightAligned(6));
    EXPECT_TRUE(ListColumns::isRightAligned(12));
}

TEST(ListColumns, CellTextsOfAFullEntry)
{
    auto e = test::fullEntry(0);
    e->mediaInfo->videoBitRate = 7'999'999;
    EXPECT_EQ(rowTexts(*e), (QStringList{
                                "Urlaub Ärmelkanal 0.mp4", "D:\\Filme\\2013\\", "mp4", "01:30:00",
                                "01.07.2013 18.00.00", "16:9", "1920", "1080", "29,97", "7999 kbps",
                                "161838", "192 kbps", "3"}));
}

TEST(ListColumns, EntryWithoutMediaRecordShowsZeros)
{
    CListData e;
    e.fileName = QStringLiteral("neu.mkv");
    e.type = QStringLiteral("mkv");
    EXPECT_EQ(rowTexts(e), (QStringList{"neu.mkv", "", "mkv", "00:00:00", "", "", "0", "0", "0,00",
                                        "0 kbps", "0", "0 kbps", "0"}));
}

TEST(ListColumns, EdgeCaseTexts)
{
    CListData e;
    e.mediaInfo = std::make_unique<CMediaInfoData>();
    e.mediaInfo->duration = 25 * 3'600'000LL + 59'999;
    e.mediaInfo->frameRate = 23.976;
    e.mediaInfo->audioBitRate = 999;
    e.date = {41456.5, OleDate::Invalid};
    EXPECT_EQ(ListColumns::cellText(e, ListColumns::Duration), QStringLiteral("01:00:59"));
    EXPECT_EQ(ListColumns::cellText(e, ListColumns::FrameRate), QStringLiteral("23,98"));
    EXPECT_EQ(ListColumns::cellText(e, ListColumns::AudioBitRate), QStringLiteral("0 kbps"));
    EXPECT_EQ(ListColumns::cellText(e, ListColumns::Date), QString());
    e.mediaInfo->frameRate = 1234.5;
    EXPECT_EQ(ListColumns::cellText(e, ListColumns::FrameRate), QStringLiteral("1234,50"));
}

TEST(ListColumns, SortOrders)
{
    std::vector<std::unique_ptr<CListData>> owned;
    auto make = [&](const char* name, const char* dir, int64_t duration, double date, double fps) {
        auto e = std::make_unique<CListData>();
        e->fileName = QString::fromUtf8(name);
        e->directory = QString::fromUtf8(dir);
        e->date = {date, OleDate::Invalid}; // the status does not matter for sorting
        if (duration >= 0) {
            e->mediaInfo = std::make_unique<CMediaInfoData>();
            e->mediaInfo->duration = duration;
            e->mediaInfo->frameRate = fps;
        }
        owned.push_back(std::move(e));
    };
    make("b.mp4", "/Z/", 10, 3.0, 25.0);
    make("A.mp4", "/y/", -1, 1.0, 0.0);
    make("c.mp4", "/x/", 5, 2.0, NAN);
    const auto namesAfter = [&](int column, bool ascending) {
        std::vector<CListData*> rows;
        for (auto& e : owned)
            rows.push_back(e.get());
        ListColumns::sort(rows, column, ascending);
        QStringList names;
        for (CListData* e : rows)
            names.append(e->fileName.left(1));
        return names.join(QString());
    };
    EXPECT_EQ(namesAfter(ListColumns::FileName, true), QStringLiteral("Abc"));
    EXPECT_EQ(namesAfter(ListColumns::FileName, false), QStringLiteral("cbA"));
    EXPECT_EQ(namesAfter(ListColumns::Directory, true), QStringLiteral("cAb"));
    EXPECT_EQ(namesAfter(ListColumns::Duration, true), QStringLiteral("Acb")); // no record = 0
    EXPECT_EQ(namesAfter(ListColumns::Date, false), QStringLiteral("bcA"));
    EXPECT_EQ(namesAfter(ListColumns::FrameRate, true), QStringLiteral("cAb")); // NaN first

    EXPECT_LT(ListColumns::compare(*owned[1], *owned[0], ListColumns::FileName), 0);
    EXPECT_GT(ListColumns::compare(*owned[0], *owned[2], ListColumns::Duration), 0);
    EXPECT_EQ(ListColumns::compare(*owned[1], *owned[1], ListColumns::GeoCount), 0);
}
