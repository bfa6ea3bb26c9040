/*
 * Checks how catalog columns turn an entry into titles, alignment and cell texts, and how rows are
 * ordered by a column. The text tests compare whole rows or single cells with fixed German-style
 * output. The sort tests order vectors of plain pointers while a separate vector owns the entries,
 * so sorting moves no entry. The last one builds a long mixed list and holds every sorted result
 * against the pairwise comparison, for each column in both directions.
 */
#include "EntryFixtures.h"
#include "catalog/ListColumns.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace zelkora;

namespace {

// Collects the cells in column index order, so an expected list also pins the number of columns:
// one column more or less fails every test that uses it.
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
    // Columns 5 and 6 are neighbours on either side of a change in alignment: in the rows below
    // they hold "16:9" and "1920".
    EXPECT_FALSE(ListColumns::isRightAligned(5));
    EXPECT_TRUE(ListColumns::isRightAligned(6));
    EXPECT_TRUE(ListColumns::isRightAligned(12));
}

TEST(ListColumns, CellTextsOfAFullEntry)
{
    auto e = test::fullEntry(0);
    // One below 8,000,000, to show that the rate is cut and not rounded: 7999 kbps, where rounding
    // would give 8000.
    e->mediaInfo->videoBitRate = 7'999'999;
    EXPECT_EQ(rowTexts(*e), (QStringList{
                                "Urlaub Ärmelkanal 0.mp4", "D:\\Filme\\2013\\", "mp4", "01:30:00",
                                "01.07.2013 18.00.00", "16:9", "1920", "1080", "29,97", "7999 kbps",
                                "161838", "192 kbps", "3"}));
}

// With no media record the number columns must still give text, down to the decimals and the unit,
// while date and aspect ratio stay empty.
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
    // 25 hours and 59.999 seconds: the hours wrap after a day (25 becomes 01) and the milliseconds
    // are dropped, giving 01:00:59.
    e.mediaInfo->duration = 25 * 3'600'000LL + 59'999;
    e.mediaInfo->frameRate = 23.976;
    e.mediaInfo->audioBitRate = 999;
    // The value alone would be a usable date; the status makes the cell empty.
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
    // A negative duration means an entry without a media record, and then the frame rate passed in
    // is ignored.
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
    // Fills the rows anew from the owned entries on each call, so no sort starts from the result
    // of the one before. The result is the first letter of each name, in row order.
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
    // Case is ignored: /x/, /y/, /Z/. By character code the capital Z would come first and give
    // "bcA".
    EXPECT_EQ(namesAfter(ListColumns::Directory, true), QStringLiteral("cAb"));
    EXPECT_EQ(namesAfter(ListColumns::Duration, true), QStringLiteral("Acb")); // no record = 0
    EXPECT_EQ(namesAfter(ListColumns::Date, false), QStringLiteral("bcA"));
    EXPECT_EQ(namesAfter(ListColumns::FrameRate, true), QStringLiteral("cAb")); // NaN first

    // Indexes follow the order of the make calls: 0 is "b", 1 is "A", 2 is "c". Only the sign of
    // the result counts.
    EXPECT_LT(ListColumns::compare(*owned[1], *owned[0], ListColumns::FileName), 0);
    EXPECT_GT(ListColumns::compare(*owned[0], *owned[2], ListColumns::Duration), 0);
    EXPECT_EQ(ListColumns::compare(*owned[1], *owned[1], ListColumns::GeoCount), 0);
}

// The sort's keys (folded texts ranked by their first units, numbers as ordered bits) put rows in
// the order of the column's comparison, for texts that differ late, in case or not at all, and
// for numbers around zero; a long list also goes through the sort in two halves.
TEST(ListColumns, SortKeysFollowTheComparison)
{
    const char* const names[] = {"", "a", "A", "ab", "aB", "Ab", "abc", "abcd", "abcde", "abcdE", "abcdf",
                                 "Äpfel", "äpfel", "Apfel", "apfel 10", "apfel 9", "Zebra", "zebra",
                                 "ß", "ss", "SS", "1", "10", "9", "_x", "\xf0\x9f\x8e\xac film", "\xef\xbc\xa1",
                                 "\xe2\x80\x8b", "Straße", "STRASSE", "abcdefghij", "abcdefghiJ", "abcdefghik", "abcdefgh"};
    // The two zeros are equal as numbers but differ in their bits, and NaN is neither less nor
    // greater than any number, so keys made from bits must treat both specially.
    const double numbers[] = {0.0, -0.0, 1.5, -1.5, 1e300, -1e300, NAN, 25.0, 29.97, -0.001};
    // The extremes would overflow a comparison made by subtracting.
    const int64_t durations[] = {0, 1, -1, INT64_MAX, INT64_MIN, 3'600'000, 59'999};
    std::vector<std::unique_ptr<CListData>> owned;
    for (int i = 0; i < 3000; ++i) {
        auto e = std::make_unique<CListData>();
        const QString name = QString::fromUtf8(names[i % std::size(names)]);
        // Every third name is its own (a number of four digits: texts of one length that
        // differ), the others repeat.
        e->fileName = i % 3 == 0 ? name + QString::number(1000 + i) + QStringLiteral(".mp4") : name;
        e->directory = QStringLiteral("/x/") + name + QLatin1Char('/');
        e->type = name;
        e->date = {numbers[i % std::size(numbers)], OleDate::Valid};
        e->mediaInfo = std::make_unique<CMediaInfoData>();
        e->mediaInfo->duration = durations[i % std::size(durations)];
        // Dividing the index first makes this value change more slowly than the date, so the two
        // columns do not simply repeat one order.
        e->mediaInfo->frameRate = numbers[(i / 3) % std::size(numbers)];
        // Runs from -3 to 3, so negative numbers are sorted too.
        e->mediaInfo->width = int32_t(i % 7) - 3;
        e->mediaInfo->displayAspectRatio = QString::number(numbers[(i / 5) % std::size(numbers)]);
        owned.push_back(std::move(e));
    }
    for (const size_t count : {size_t(1), size_t(40), owned.size()}) {
        for (int column = 0; column < ListColumns::Count; ++column) {
            for (const bool ascending : {true, false}) {
                std::vector<CListData*> rows;
                for (size_t i = 0; i < count; ++i)
                    rows.push_back(owned[i].get());
                // The order before sorting, needed to check the reported one: order[i] is the old
                // index of the row now at i.
                const std::vector<CListData*> before = rows;
                std::vector<int> order;
                ListColumns::sort(rows, column, ascending, &order);
                ASSERT_EQ(order.size(), rows.size());
                for (size_t i = 0; i < rows.size(); ++i) {
                    // Must come before the lookup below. The cast turns a negative index into a
                    // huge one, so this single check covers both ends.
                    ASSERT_LT(size_t(order[i]), before.size()) << "order of row " << i;
                    ASSERT_EQ(rows[i], before[size_t(order[i])]) << "order of row " << i;
                }
                for (size_t i = 1; i < rows.size(); ++i) {
                    const int c = ListColumns::compare(*rows[i - 1], *rows[i], column);
                    // Equal neighbours pass in both directions; their order among themselves is
                    // not checked here.
                    ASSERT_TRUE(ascending ? c <= 0 : c >= 0)
                        << ListColumns::title(column).toStdString() << (ascending ? " up" : " down") << " row " << i
                        << ": " << ListColumns::cellText(*rows[i - 1], column).toStdString() << " / "
                        << ListColumns::cellText(*rows[i], column).toStdString();
                }
            }
        }
    }
}
