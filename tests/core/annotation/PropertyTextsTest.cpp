/*
 * Checks the German display texts that PropertyTexts builds from a media record. Each text is
 * requested by property number: 100 to 102 give combined summary lines, the lower numbers single
 * values. One test uses a fully filled record, the other a sparse audio record and the size
 * formatting.
 */
#include "EntryFixtures.h"
#include "QtPrinters.h"
#include "annotation/PropertyTexts.h"

#include <gtest/gtest.h>

using namespace zelkora;

TEST(PropertyTexts, ValuesAndSummariesOfARecord)
{
    const auto e = test::fullEntry(0);
    const CMediaInfoData& m = *e->mediaInfo;
    // Captures m by reference, which points into e, so e has to stay alive while v is used.
    const auto v = [&](int n) { return PropertyTexts::value(n, &m); };
    EXPECT_EQ(v(100), QStringLiteral("MPEG-4 (Base Media), 4,657 GByte, 01:30:00, UTC 2013-07-01 18:00:00"));
    EXPECT_EQ(v(101), QStringLiteral("8000 kbps, 1920*1080 (16:9), 29,97 fps, AVC (High@L4.0)(CABAC / 4 Ref Frames)"));
    EXPECT_EQ(v(102), QStringLiteral("192 kbps, 48,000 KHz, 2 Kanäle, AAC LC (Version 4)"));
    EXPECT_EQ(v(10), QStringLiteral("Urlaub.mp4"));
    EXPECT_EQ(v(20), QStringLiteral("1920 Pixel"));
    // The same rate appears as "8000 kbps" in summary 101; the single value has its own unit text
    // and three decimals.
    EXPECT_EQ(v(22), QStringLiteral("8000,000 kBit / Sek."));
    EXPECT_EQ(v(24), QStringLiteral("29,97 Bilder / Sek."));
    EXPECT_EQ(v(26), QStringLiteral("AVC (High@L4.0)"));
    EXPECT_EQ(v(51), QStringLiteral("48,000 KHz"));
    EXPECT_EQ(v(31), QStringLiteral("161838"));

    // Without a record each listed property yields an empty text instead of failing.
    for (const PropertyTexts::Property& p : PropertyTexts::properties())
        EXPECT_EQ(PropertyTexts::value(p.number, nullptr), QString()) << p.number;
}

// The cases the pane must get right: audio only, one channel, play times without
// milliseconds, no file name, and the size steps.
TEST(PropertyTexts, EdgeCases)
{
    CMediaInfoData audio;
    audio.audioCount = 1;
    audio.channels = 1;
    audio.samplingRate = 44100;
    audio.audioBitRate = 128000;
    audio.audioCodec = QStringLiteral("MPEG Audio");
    audio.fileExtension = QStringLiteral("mp3");
    audio.durationText = QStringLiteral("00:00:03");
    // A zero is still printed here, while the video values below turn into empty texts.
    EXPECT_EQ(PropertyTexts::value(5, &audio), QStringLiteral("0"));
    EXPECT_EQ(PropertyTexts::value(101, &audio), QString());
    for (int video : {20, 21, 22, 23, 24, 25, 26, 28, 29, 30, 31})
        EXPECT_EQ(PropertyTexts::value(video, &audio), QString()) << video;
    // 128000 / 1000 gives 128 kbps and 44100 / 1000 gives 44,100 KHz. One channel takes the
    // singular "Kanal", and the missing version leaves its brackets empty.
    EXPECT_EQ(PropertyTexts::value(102, &audio), QStringLiteral("128 kbps, 44,100 KHz, 1 Kanal, MPEG Audio ()"));
    EXPECT_EQ(PropertyTexts::value(100, &audio), QStringLiteral(" (), 0 Byte, "));
    EXPECT_EQ(PropertyTexts::value(10, &audio), QString());
    // Nothing stands before the dot, so the play time is left out again.
    audio.durationText = QStringLiteral(".5");
    EXPECT_EQ(PropertyTexts::value(100, &audio), QStringLiteral(" (), 0 Byte, "));

    // Steps are powers of 1024: 1610612736 / 1073741824 = 1,500. GByte is the largest unit, so 5 *
    // 10^12 bytes stay at 4656,613 GByte.
    for (const auto& [bytes, text] : std::vector<std::pair<int64_t, QString>>{
             {1023, "1023 Byte"}, {1024, "1,000 KByte"}, {1048576, "1,000 MByte"}, {1610612736, "1,500 GByte"},
             {5'000'000'000'000LL, "4656,613 GByte"}})
        EXPECT_EQ(PropertyTexts::sizeText(bytes), text);
    EXPECT_EQ(PropertyTexts::geoGroupTitle(250), QStringLiteral("Anzahl der Geodaten: 250, es wird nur der 1.Wert angezeigt"));
}
