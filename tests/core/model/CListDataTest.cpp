/*
 * Checks the small value types behind a list entry: file type and scene text, cloning, OLE dates,
 * durations, the sorted name list and shared text. The tests are independent of each other and
 * mostly compare literal inputs with literal results, so a changed rule shows up as one failing
 * value. Only the last test uses threads, to put load on the reference count of SharedText.
 */
#include "EntryFixtures.h"
#include "persistence/JsonText.h"
#include "persistence/ProjectJson.h"
#include "model/CListData.h"
#include "model/CSortArray.h"
#include "model/OleDate.h"
#include "model/TimeHms.h"

#include <gtest/gtest.h>
#include <thread>

using namespace zelkora;

TEST(CListData, TypeFromFileName)
{
    // The type is what follows the last dot, in its own case: "Urlaub.2013.MKV" gives "MKV". No
    // dot or a dot at the end gives an empty type, while an empty name stands for a DVD.
    const std::pair<const char*, const char*> cases[] = {
        {"a.mp4", "mp4"}, {"Urlaub.2013.MKV", "MKV"}, {"ohne", ""},   {"punkt.", ""},
        {"a..vob", "vob"}, {".mp4", "mp4"},            {"", "DVD"},
    };
    for (const auto& [name, type] : cases)
        EXPECT_EQ(CListData::typeForFileName(QString::fromUtf8(name)), QString::fromUtf8(type)) << name;
}

// A comma follows each description, the last one included, and scenes without text add nothing.
TEST(CListData, SceneTextJoinsNonEmptyDescriptions)
{
    CListData e;
    EXPECT_EQ(e.sceneText(), QString());
    e.scenes.push_back({1, 2, QString()});
    EXPECT_EQ(e.sceneText(), QString());
    e.scenes.push_back({3, 4, QStringLiteral("a")});
    e.scenes.push_back({5, 6, QStringLiteral("b")});
    EXPECT_EQ(e.sceneText(), QStringLiteral("a,b,"));
}

TEST(CListData, CloneCopiesEveryField)
{
    // Every stored field, compared through the JSON dump, which writes them all.
    const auto e = test::fullEntry(3);
    e->fileExists = 0;
    e->hidden = 1;
    const auto c = e->clone();
    const auto dump = [](const CListData& entry) {
        JsonText json;
        ProjectJson::writeEntry(json, entry);
        return json.take();
    };
    EXPECT_EQ(dump(*c), dump(*e));
    EXPECT_GT(dump(*e).size(), 1500); // the fixture really fills the fields
    // The clone needs its own mediaInfo object; with a shared one, a change to either entry would
    // show in both.
    EXPECT_NE(c->mediaInfo.get(), e->mediaInfo.get());
    EXPECT_EQ(c->geoData.kind, CMetadaten::GeoData);
    EXPECT_EQ(c->cameraData.kind, CMetadaten::CameraData);
    EXPECT_EQ(c->fileExists, 0);
    EXPECT_EQ(c->hidden, 1);
}

TEST(OleDate, ConversionsAreExact)
{
    const QDateTime noon(QDate(2013, 7, 1), QTime(12, 0));
    const OleDate d = OleDate::fromDateTime(noon);
    // Whole days count from 30.12.1899 and the fraction is the time of day, so .5 is noon.
    EXPECT_DOUBLE_EQ(d.value, 41456.5);
    EXPECT_EQ(d.toDateTime(), noon);
    EXPECT_EQ(d.listText(), QStringLiteral("01.07.2013 12.00.00"));
    // Before the epoch the fraction still counts forward from midnight.
    const OleDate before{-1.25, OleDate::Valid};
    // -1 is 29.12.1899 and .25 is 06:00 on that day. Plain subtraction of 1.25 days would give
    // 28.12. 18:00 instead.
    EXPECT_EQ(before.toDateTime(), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
    EXPECT_EQ(OleDate::fromDateTime(before.toDateTime()).value, -1.25);
}

TEST(OleDate, ListTextIsEmptyWithoutADate)
{
    EXPECT_EQ((OleDate{0.0, OleDate::Valid}).listText(), QString());
    EXPECT_EQ((OleDate{41456.5, OleDate::Invalid}).listText(), QString());
    EXPECT_EQ((OleDate{41456.5, OleDate::Null}).listText(), QString());
    // The value lies less than a millisecond before midnight, so the text must round up into the
    // next day, not cut to 23.59.59.
    EXPECT_EQ((OleDate{41456.99999999, OleDate::Valid}).listText(), QStringLiteral("02.07.2013 00.00.00"));
}

TEST(OleDate, ParsesTheUsersForms)
{
    struct Case { const char* text; QDateTime expected; };
    // An invalid QDateTime marks input that must be refused; 31.06. is not rolled over into July.
    // Two-digit years fall into either century: 29 is 2029, 45 is 1945.
    const Case cases[] = {
        {"1.7.2013", QDateTime(QDate(2013, 7, 1), QTime(0, 0))},
        {"01.07.13 14:30", QDateTime(QDate(2013, 7, 1), QTime(14, 30))},
        {"1.7.45", QDateTime(QDate(1945, 7, 1), QTime(0, 0))},
        {"1.7.29", QDateTime(QDate(2029, 7, 1), QTime(0, 0))},
        {"24.12.2026 18:05:09", QDateTime(QDate(2026, 12, 24), QTime(18, 5, 9))},
        {"2026-12-13 14:24:20", QDateTime(QDate(2026, 12, 13), QTime(14, 24, 20))},
        {"31.06.2013", QDateTime()},
        {"29.02.2013", QDateTime()},
        {"1.7.2013 25:00", QDateTime()},
        {"gestern", QDateTime()},
        {"", QDateTime()},
    };
    for (const Case& c : cases) {
        const OleDate d = OleDate::parse(QString::fromLatin1(c.text));
        EXPECT_EQ(d.status == OleDate::Valid, c.expected.isValid()) << c.text;
        if (c.expected.isValid())
            EXPECT_EQ(d.toDateTime(), c.expected) << c.text;
    }
}

TEST(TimeHms, FormatDropsWholeDays)
{
    EXPECT_EQ(TimeHms::format(0), QStringLiteral("00:00:00"));
    EXPECT_EQ(TimeHms::format(5'400'000), QStringLiteral("01:30:00"));
    // 25 hours show as one, and in the next check the 999 ms are cut off, not rounded.
    EXPECT_EQ(TimeHms::format(25 * 3'600'000LL), QStringLiteral("01:00:00"));
    EXPECT_EQ(TimeHms::format(3'723'999), QStringLiteral("01:02:03"));
}

TEST(TimeHms, ParseTakesWhatItCan)
{
    // Parts count from the right, so "1:30" is 90 seconds. An empty part is skipped, not read as
    // zero: "1::30" is also 90 seconds, not an hour and 30 seconds. In " 2x:5" the blank and the x
    // are ignored, giving 2 * 60 + 5 = 125 seconds.
    const std::pair<const char*, int64_t> cases[] = {
        {"01:02:03", 3'723'000}, {"1:30", 90'000}, {"90", 90'000}, {"abc", 0},
        {"1::30", 90'000},       {" 2x:5", 125'000},
    };
    for (const auto& [text, ms] : cases)
        EXPECT_EQ(TimeHms::parse(QString::fromLatin1(text)), ms) << text;
}

TEST(CSortArray, SortsIgnoringCase)
{
    CSortArray a;
    for (const char* s : {"otto", "Anna", "ärger", "Berta", "anna"})
        a.addUnique(QString::fromUtf8(s));
    a.sort();
    // Five names go in and four stay: "anna" equals "Anna" when case is ignored, and the spelling
    // added first is kept.
    ASSERT_EQ(a.size(), 4);
    EXPECT_EQ(a.first(), QStringLiteral("Anna"));
    EXPECT_EQ(a.at(1), QStringLiteral("Berta"));
}

// A SharedText field is copied by entries on worker threads while the window keeps the
// original: the count of its node must hold (ASan sees a node freed twice or never), and an
// assignment must never change the text of the copies that share the node.
TEST(CListData, SharedTextCopiesKeepTheirTextAcrossThreads)
{
    SharedText codec(QStringLiteral("AVC"));
    SharedText copy = codec;
    // Equal data pointers show that the copy shares the text instead of duplicating it.
    EXPECT_EQ(copy.text().constData(), codec.text().constData());
    copy = QStringLiteral("HEVC");
    EXPECT_EQ(codec, QStringLiteral("AVC"));
    EXPECT_EQ(copy, QStringLiteral("HEVC"));
    SharedText moved = std::move(copy);
    EXPECT_TRUE(copy.isEmpty());
    EXPECT_EQ(moved, QStringLiteral("HEVC"));
    // Going through a reference makes the next line a self-assignment, which must not release the
    // node before taking it again.
    const SharedText& same = moved;
    moved = same;
    EXPECT_EQ(moved, QStringLiteral("HEVC"));
    EXPECT_TRUE(SharedText(QString()).isEmpty());
    EXPECT_TRUE(SharedText(QStringLiteral("")).text().isEmpty());

    std::vector<std::thread> threads;
    // The capture by value gives each thread its own SharedText on the one node, so the threads
    // meet only in its count.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([codec] {
            for (int i = 0; i < 20000; ++i) {
                std::vector<SharedText> copies(8, codec);
                // One copy lets go of the node by assignment, the other seven by destruction at
                // the end of the pass, so both ways run against the other threads.
                copies[i % 8] = SharedText();
            }
        });
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(codec, QStringLiteral("AVC"));
}
