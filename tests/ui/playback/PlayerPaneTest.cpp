#include "MediaFixtures.h"
#include "WidgetTestSupport.h"
#include "model/PositionRequest.h"
#include "app/SettingsStore.h"
#include "model/CListData.h"
#include "platform/LocalPath.h"
#include "playback/CPlayerPane.h"

#include <QAudioOutput>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QKeyEvent>
#include <QMediaPlayer>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>

using namespace zelkora;

namespace {

using test::waitFor;

std::unique_ptr<CListData> entryFor(const QString& path)
{
    auto e = std::make_unique<CListData>();
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    e->directory = path.left(slash + 1);
    e->fileName = path.mid(slash + 1);
    return e;
}

class PlayerPane : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PaneContext context;
        context.settings = &settings;
        pane = std::make_unique<CPlayerPane>(context);
        pane->resize(400, 300);
        pane->show();
        pane->setPaneVisible(true);
        pane->audio()->setMuted(true);
    }
    void announce(CListData* entry)
    {
        BroadcastRecord record{entry, nullptr};
        pane->onBroadcast(Msg::ZELKORA_LISTE_TO_DLG, record);
    }
    int64_t position(PositionRequest::Mode mode, int64_t ms = -1)
    {
        PositionRequest request{mode, ms};
        BroadcastRecord record{nullptr, &request};
        pane->onBroadcast(Msg::ZELKORA_GET_SET_POSITION, record);
        return request.positionMs;
    }

    SettingsStore settings;
    std::unique_ptr<CPlayerPane> pane;
};

} // namespace

// A generated clip plays and reports its duration; the scene editor's requests move it to one and
// a half minutes and read the position back; the keys move and change the volume.
TEST_F(PlayerPane, PlaysAClipAndAnswersPositions)
{
    auto clip = entryFor(test::media("hundert.mp4"));
    announce(clip.get());
    ASSERT_TRUE(waitFor([&] { return pane->player()->duration() > 0; })) << pane->messageText().toStdString();
    EXPECT_NEAR(double(pane->player()->duration()), 100000.0, 500.0);
    EXPECT_TRUE(waitFor([&] { return pane->player()->playbackState() == QMediaPlayer::PlayingState; }));
    // (No check of the pane's message here: on a machine without any sound device GStreamer may
    // report the missing audio output while the picture plays.)

    pane->player()->pause();
    position(PositionRequest::Set, 90000);
    ASSERT_TRUE(waitFor([&] { return std::abs(pane->player()->position() - 90000) < 1000; }));
    EXPECT_NEAR(double(position(PositionRequest::Report)), 90000.0, 1000.0);
    EXPECT_TRUE(pane->timeText().startsWith(QStringLiteral("00:01:3"))) << pane->timeText().toStdString();

    QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QCoreApplication::sendEvent(pane.get(), &left);
    EXPECT_TRUE(waitFor([&] { return std::abs(pane->player()->position() - 85000) < 1000; }));
    const float volume = pane->audio()->volume();
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(pane.get(), &down);
    EXPECT_NEAR(pane->audio()->volume(), volume - 0.1f, 0.001f);

    // A hidden pane neither plays on nor answers.
    pane->setPaneVisible(false);
    EXPECT_EQ(position(PositionRequest::Report), -1);
}

TEST_F(PlayerPane, MissingAndBrokenFilesAreExplained)
{
    QTemporaryDir dir;
    auto clip = entryFor(test::media("clip.mp4"));
    announce(clip.get());
    ASSERT_TRUE(waitFor([&] { return pane->player()->duration() > 0; }));

    // Marking a row whose file is missing closes the media instead of keeping the last one.
    auto missing = entryFor(dir.filePath(QStringLiteral("weg.mp4")));
    announce(missing.get());
    EXPECT_TRUE(pane->player()->source().isEmpty());
    EXPECT_TRUE(pane->messageText().startsWith(QStringLiteral("Die Datei ist nicht vorhanden")));
    EXPECT_EQ(position(PositionRequest::Report), 0);

    // A text file named like a video (perhaps a playlist) is never handed to GStreamer.
    const QString text = dir.filePath(QStringLiteral("liste.mp4"));
    ASSERT_TRUE(QFile::copy(test::media("notiz.txt"), text));
    auto disguised = entryFor(text);
    announce(disguised.get());
    EXPECT_TRUE(pane->player()->source().isEmpty());
    EXPECT_TRUE(pane->messageText().contains(QStringLiteral("ist eine Textdatei"))) << pane->messageText().toStdString();

    const QString broken = dir.filePath(QStringLiteral("kaputt.mp4"));
    ASSERT_TRUE(QFile::copy(test::media("kaputt.mp4"), broken));
    auto damaged = entryFor(broken);
    announce(damaged.get());
    ASSERT_TRUE(waitFor([&] { return !pane->messageText().isEmpty(); }));
    EXPECT_TRUE(pane->messageText().contains(QStringLiteral("gstreamer1.0-libav"))
                || pane->messageText().startsWith(QStringLiteral("Die Datei kann nicht gelesen werden")))
        << pane->messageText().toStdString();

    BroadcastRecord reset{nullptr, nullptr};
    pane->onBroadcast(Msg::ZELKORA_RESET_DLG, reset);
    EXPECT_TRUE(pane->player()->source().isEmpty());
    EXPECT_EQ(pane->messageText(), QString());
}

// A name that is not UTF-8 plays as it does in the VLC pane; "Neu" stops and clears even a
// hidden pane.
TEST_F(PlayerPane, PlaysNamesThatAreNotUtf8AndResetClearsWhenHidden)
{
    QTemporaryDir dir;
    const QString raw = LocalPath::decode(LocalPath::encode(dir.path()) + "/Urlaub \xe4lt.mp4");
    ASSERT_TRUE(LocalPath::hasRawBytes(raw));
    ASSERT_TRUE(QFile::copy(test::media("clip.mp4"), dir.filePath(QStringLiteral("tmp.mp4"))));
    ASSERT_EQ(::rename(LocalPath::encode(dir.filePath(QStringLiteral("tmp.mp4"))).constData(), LocalPath::encode(raw).constData()), 0);
    auto clip = entryFor(raw);
    announce(clip.get());
    ASSERT_TRUE(waitFor([&] { return pane->player()->duration() > 0; })) << pane->messageText().toStdString();
    EXPECT_NEAR(double(pane->player()->duration()), 2000.0, 200.0);

    pane->setPaneVisible(false);
    BroadcastRecord reset{nullptr, nullptr};
    pane->onBroadcast(Msg::ZELKORA_RESET_DLG, reset);
    EXPECT_TRUE(pane->player()->source().isEmpty());
    EXPECT_EQ(pane->player()->playbackState(), QMediaPlayer::StoppedState);
}
