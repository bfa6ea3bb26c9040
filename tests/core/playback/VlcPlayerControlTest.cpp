#include "QtPrinters.h"
#include "MediaFixtures.h"
#include "fakevlc/FakeVlc.h"
#include "media/MediaInfoLibrary.h"
#include "model/PositionRequest.h"
#include "app/SettingsStore.h"
#include "model/CListData.h"
#include "playback/VlcPlayerControl.h"
#include "playback/VlcRuntime.h"

#include <gtest/gtest.h>

using namespace zelkora;

namespace {

class PlayerControl : public ::testing::Test
{
protected:
    void SetUp() override
    {
        settings.writeString(QStringLiteral("Ini"), QStringLiteral("VlcBibliothek"), QStringLiteral(ZELKORA_FAKEVLC));
        ASSERT_TRUE(vlc.start({}));
        player = &test::fakePlayer();
        *player = test::FakePlayer();
    }
    void TearDown() override { settings.remove(QStringLiteral("Ini"), QStringLiteral("VlcBibliothek")); }

    SettingsStore settings;
    VlcRuntime vlc{settings};
    test::FakePlayer* player = nullptr;
};

} // namespace

TEST_F(PlayerControl, RateRule)
{
    VlcPlayerControl control(vlc.embedded());
    player->rate = 2.0f;
    control.slower();
    EXPECT_EQ(player->rate, 1.0f);
    EXPECT_EQ(control.rateText(), QString());
    for (int i = 0; i < 3; ++i)
        control.faster();
    EXPECT_EQ(player->rate, 8.0f);
    EXPECT_EQ(control.rateText(), QStringLiteral("8,00"));
    control.applyRate(1.05f);
    EXPECT_EQ(player->rate, 1.0f);
}

// The user's volume wins: a new file starts at libvlc's own volume, and the ticks bring it back
// one correction at a time, then stop.
TEST_F(PlayerControl, VolumeIsCorrectedBackToTheUsersChoice)
{
    VlcPlayerControl control(vlc.embedded());
    control.setVolume(150);
    EXPECT_EQ(player->volume, 150);
    auto e = std::make_unique<CListData>();
    e->mediaInfo = std::make_unique<CMediaInfoData>();
    e->mediaInfo->duration = 90'000;
    player->volume = 100; // what libvlc does with a new file
    player->mute = 1;
    control.play(QStringLiteral("/v/a.mp4"), e.get(), 42);
    EXPECT_EQ(player->window, 42u);
    EXPECT_EQ(player->state, 3);
    EXPECT_TRUE(control.correctVolume());
    EXPECT_EQ(player->volume, 150);
    EXPECT_EQ(player->mute, 1); // one correction per tick
    EXPECT_TRUE(control.correctVolume());
    EXPECT_EQ(player->mute, 0);
    EXPECT_FALSE(control.correctVolume());

    // A player that has ended, or never answers with the choice, lets the timer rest.
    player->volume = 100;
    player->state = 6;
    EXPECT_FALSE(control.correctVolume());
    control.play(QStringLiteral("/v/a.mp4"), e.get(), 42);
    int tries = 0;
    while (control.correctVolume() && tries < 1000) {
        player->volume = 100; // no sound device: libvlc keeps its own
        ++tries;
    }
    EXPECT_EQ(tries, 100);
}

TEST_F(PlayerControl, PositionsTimesAndPlayPause)
{
    VlcPlayerControl control(vlc.embedded());
    PositionRequest get;
    player->position = -1.0f;
    control.answer(get);
    EXPECT_EQ(get.positionMs, -1); // nothing loaded

    auto e = std::make_unique<CListData>();
    e->mediaInfo = std::make_unique<CMediaInfoData>();
    e->mediaInfo->duration = 200'000;
    control.play(QStringLiteral("/v/a.mp4"), e.get(), 0);
    player->position = 0.25f;
    control.answer(get);
    EXPECT_EQ(get.positionMs, 50'000);
    PositionRequest set{PositionRequest::Set, 100'000};
    control.answer(set);
    EXPECT_EQ(player->position, 0.5f);
    control.seekTo(250);
    EXPECT_FLOAT_EQ(player->position, 0.25f);

    player->time = 25 * 3600 * 1000LL + 61'000;
    const VlcPlayerControl::Tick t = control.tick();
    EXPECT_EQ(t.timeText, QStringLiteral("01:01:01/00:03:20"));
    EXPECT_EQ(t.seekBar, 250);

    EXPECT_FALSE(control.togglePlay());
    EXPECT_EQ(player->state, 4);
    // Ended: the picture and the time stand at the end; play starts it again (after a stop,
    // which libvlc needs), as do a seek and a title choice, which are applied once it plays.
    player->state = 6;
    EXPECT_EQ(control.tick().timeText, QStringLiteral("00:03:20/00:03:20"));
    EXPECT_EQ(control.tick().seekBar, 1000);
    const int plays = player->plays;
    EXPECT_TRUE(control.togglePlay());
    EXPECT_EQ(player->state, 3);
    EXPECT_EQ(player->plays, plays + 1);
    player->state = 6;
    control.seekTo(500);
    EXPECT_EQ(player->state, 3);
    control.tick();
    EXPECT_FLOAT_EQ(player->position, 0.5f);
    player->state = 6;
    player->title = 1;
    control.setTitle(2);
    EXPECT_EQ(player->state, 3);
    control.tick();
    EXPECT_EQ(player->title, 2);
    // libvlc's own length (a DVD title's) wins over the entry's once it knows it.
    player->length = 19'000;
    player->time = 10'000;
    EXPECT_EQ(control.tick().timeText, QStringLiteral("00:00:10/00:00:19"));
    player->length = 0;
    // A missing file: paused at once, stopped by the timer once libvlc no longer plays.
    EXPECT_TRUE(control.stopForMissingFile());
    EXPECT_EQ(player->state, 4);
    control.tick();
    EXPECT_EQ(player->state, 5);
    EXPECT_FALSE(control.stopPending());
    EXPECT_FALSE(control.stopForMissingFile()); // not playing: stopped at once

    // An entry without a record: its play time is read from the file, and the entry keeps no
    // record (playing never changes the catalogue).
    auto bare = std::make_unique<CListData>();
    control.play(QStringLiteral("/gibt/es/nicht.mp4"), bare.get(), 0);
    EXPECT_FALSE(bare->mediaInfo);
    EXPECT_EQ(control.length(), 0);
    player->position = 0.25f;
    control.seekTo(500); // no length: no seeking
    EXPECT_FLOAT_EQ(player->position, 0.25f);
}

// A position asked for while the length is not known (no play time in the entry, none from
// libvlc yet) is the start, never -1, which would read as "nothing loaded".
TEST_F(PlayerControl, APositionWithoutALengthIsTheStart)
{
    VlcPlayerControl control(vlc.embedded());
    CListData unknown;
    control.play(QStringLiteral("/v/ohne.mp4"), &unknown, 0);
    player->position = 0.5f;
    PositionRequest get;
    control.answer(get);
    EXPECT_EQ(get.positionMs, 0);
    // Playing reads, never writes: the entry still has no properties.
    EXPECT_EQ(unknown.mediaInfo, nullptr);

    // A real clip: its play time is read from the file at once, and still not stored.
    ASSERT_EQ(MediaInfoLibrary::instance().load(), 1);
    control.play(test::media("clip.mp4"), &unknown, 0);
    EXPECT_NEAR(double(control.length()), 2000.0, 200.0);
    EXPECT_EQ(unknown.mediaInfo, nullptr);
    MediaInfoLibrary::instance().unload();
}
