/*
 * Two players are controlled over the session bus with dbus-send, and the effect is compared with
 * the state of the player itself. The first test feeds one entry to a pane standing alone; the
 * second opens a project in a main frame and uses its VLC pane, which plays on the fake library.
 * Both assert the registration on the bus before the first call goes out. The media player changes
 * state some time after a call and is therefore polled with waitFor, while the state of the fake
 * player is read at once.
 */
#include "MediaFixtures.h"
#include "WidgetTestSupport.h"
#include "app/SettingsStore.h"
#include "model/CListData.h"
#include "mpris/MprisService.h"
#include "fakevlc/FakeVlc.h"
#include "model/CZelkoraDoc.h"
#include "persistence/ProjectFile.h"
#include "playback/CPlayerPane.h"
#include "playback/CVlcPlayerPane.h"
#include "widgets/CommandIds.h"
#include "window/CMainFrame.h"
#include "window/CZelkoraView.h"
#include "window/CatalogListModel.h"

#include <QAudioOutput>
#include <QBuffer>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDeadlineTimer>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QCheckBox>
#include <QTemporaryDir>
#include <QImage>
#include <QMediaPlayer>
#include <QProcess>
#include <QUrl>
#include <gtest/gtest.h>

using namespace zelkora;

namespace {

using test::waitFor;

// dbus-send as another program on the bus would call; the player answers while this waits.
QString dbusSend(const QStringList& args)
{
    // The service lives in this same process, so a blocking waitForFinished() would keep it from
    // answering. Standard error is appended to the reply: a refused call comes back as its error
    // text, which then appears in the failure message of the checks that print the reply.
    QProcess p;
    p.start(QStringLiteral("dbus-send"), QStringList{QStringLiteral("--session"), QStringLiteral("--print-reply")} + args);
    waitFor([&p] { return p.state() == QProcess::NotRunning; });
    return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
}

} // namespace

// Media keys and player panels reach the media player: PlayPause over the session bus pauses
// and plays it, its status and what it plays (the entry's description, its thumbnail as art)
// can be read, and a change is announced.
TEST(Mpris, PlayPauseOverTheSessionBus)
{
    // Without a bus the registration asserted below cannot succeed, so the test is skipped instead
    // of failing.
    if (!QDBusConnection::sessionBus().isConnected())
        GTEST_SKIP() << "no session bus (the test runs again under dbus-run-session)";
    SettingsStore settings;
    PaneContext context;
    context.settings = &settings;
    CPlayerPane pane(context);
    pane.resize(400, 300);
    pane.show();
    pane.setPaneVisible(true);
    pane.audio()->setMuted(true);
    ASSERT_TRUE(pane.mpris()->isRegistered());
    const QString name = pane.mpris()->busName();
    EXPECT_EQ(name, QStringLiteral("org.mpris.MediaPlayer2.zelkora.medienplayer"));

    CListData clip;
    const QString path = test::media("hundert.mp4");
    // The directory keeps its trailing slash: "/a/hundert.mp4" is split into "/a/" and
    // "hundert.mp4".
    clip.directory = path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
    clip.fileName = QStringLiteral("hundert.mp4");
    clip.description = QStringLiteral("Fahrt nach Dover");
    QImage picture(80, 45, QImage::Format_RGB32);
    picture.fill(Qt::green);
    // The buffer writes straight into the entry's thumbnail bytes. They have to be complete before
    // the broadcast below hands the entry to the pane. The size of 80 x 45 is what identifies the
    // picture again when the art file is read back.
    QBuffer buffer(&clip.thumbnailData);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPEG");
    BroadcastRecord record{&clip, nullptr};
    pane.onBroadcast(Msg::ZELKORA_LISTE_TO_DLG, record);
    ASSERT_TRUE(waitFor([&] { return pane.player()->playbackState() == QMediaPlayer::PlayingState; }));

    // dbus-send expects the destination and the object path first, then the method and its
    // arguments, so each call only appends its own part to this list.
    const QStringList player{QStringLiteral("--dest=") + name, QStringLiteral("/org/mpris/MediaPlayer2")};
    const auto property = [&](const char* which) {
        return dbusSend(player + QStringList{QStringLiteral("org.freedesktop.DBus.Properties.Get"),
                                             QStringLiteral("string:org.mpris.MediaPlayer2.Player"),
                                             QStringLiteral("string:") + QString::fromLatin1(which)});
    };
    // dbus-send prints strings in double quotes; with the quotes in the search text only the whole
    // status value matches.
    EXPECT_TRUE(property("PlaybackStatus").contains(QStringLiteral("\"Playing\"")));
    dbusSend(player + QStringList{QStringLiteral("org.mpris.MediaPlayer2.Player.PlayPause")});
    // The reply to PlayPause does not mean that the player has already changed over. The status is
    // asked for only once the player itself reports the pause; asking earlier could still give
    // "Playing".
    ASSERT_TRUE(waitFor([&] { return pane.player()->playbackState() == QMediaPlayer::PausedState; }));
    EXPECT_TRUE(property("PlaybackStatus").contains(QStringLiteral("\"Paused\"")));
    dbusSend(player + QStringList{QStringLiteral("org.mpris.MediaPlayer2.Player.PlayPause")});
    EXPECT_TRUE(waitFor([&] { return pane.player()->playbackState() == QMediaPlayer::PlayingState; }));

    const QString metadata = property("Metadata");
    EXPECT_TRUE(metadata.contains(QStringLiteral("Fahrt nach Dover"))) << metadata.toStdString();
    const int art = metadata.indexOf(QStringLiteral("file://"));
    ASSERT_GE(art, 0) << metadata.toStdString();
    const QString artFile = QUrl(metadata.mid(art, metadata.indexOf(QLatin1Char('"'), art) - art)).toLocalFile();
    EXPECT_EQ(QImage(artFile).size(), QSize(80, 45));
    // Identity belongs to the root interface, not to the Player interface that the property helper
    // asks, so the call is written out.
    EXPECT_TRUE(dbusSend(player + QStringList{QStringLiteral("org.freedesktop.DBus.Properties.Get"),
                                              QStringLiteral("string:org.mpris.MediaPlayer2"),
                                              QStringLiteral("string:Identity")})
                    .contains(QStringLiteral("Zelkora Medienplayer")));
    // Stop over the bus, and the player stops.
    dbusSend(player + QStringList{QStringLiteral("org.mpris.MediaPlayer2.Player.Stop")});
    EXPECT_TRUE(waitFor([&] { return pane.player()->playbackState() == QMediaPlayer::StoppedState; }));
}

// The window's VLC player is on the bus beside the media player, under a name of its own:
// PlayPause pauses what it plays, and the file's name stands for an entry without description.
TEST(Mpris, TheVlcPlayerOfTheWindow)
{
    if (!QDBusConnection::sessionBus().isConnected())
        GTEST_SKIP() << "no session bus (the test runs again under dbus-run-session)";
    QTemporaryDir dir;
    CZelkoraDoc doc;
    doc.setDriveSource({});
    // Three copies of one clip: the names alone tell them apart, which is enough for the check of
    // next and previous below.
    for (const char* name : {"Küste.mp4", "b.mp4", "c.mp4"}) {
        const QString path = dir.filePath(QString::fromUtf8(name));
        QFile::copy(test::media("clip.mp4"), path);
        doc.adoptEntry(doc.createFileEntry(path));
    }
    const QString project = dir.filePath(QStringLiteral("P.zkat"));
    ASSERT_TRUE(ProjectFile::save(doc, project));
    SettingsStore settings;
    CMainFrame frame(settings);
    // The fake player is shared by the whole test program; a fresh one drops the media and state
    // that an earlier test may have left.
    test::fakePlayer() = test::FakePlayer();
    frame.show();
    ASSERT_TRUE(frame.openProject(project));
    QDockWidget* dock = frame.pane(cmd::VlcPane);
    ASSERT_TRUE(dock);
    dock->show();
    auto* pane = qobject_cast<CVlcPlayerPane*>(dock->widget());
    // The order matters: a widget of another type gives a null pane, and && stops before it is
    // used.
    ASSERT_TRUE(pane && pane->mpris() && pane->mpris()->isRegistered());
    EXPECT_EQ(pane->mpris()->busName(), QStringLiteral("org.mpris.MediaPlayer2.zelkora.vlc"));
    pane->setPaneVisible(true);
    frame.view()->setMarkedRows({0});
    frame.broadcast(Msg::ZELKORA_LISTE_TO_DLG, frame.view()->model()->entry(0));
    ASSERT_EQ(pane->status(), MediaControls::Status::Playing);

    const QStringList player{QStringLiteral("--dest=org.mpris.MediaPlayer2.zelkora.vlc"),
                             QStringLiteral("/org/mpris/MediaPlayer2")};
    dbusSend(player + QStringList{QStringLiteral("org.mpris.MediaPlayer2.Player.PlayPause")});
    EXPECT_EQ(pane->status(), MediaControls::Status::Paused);
    const QString metadata = dbusSend(player + QStringList{QStringLiteral("org.freedesktop.DBus.Properties.Get"),
                                                           QStringLiteral("string:org.mpris.MediaPlayer2.Player"),
                                                           QStringLiteral("string:Metadata")});
    // The expected name is taken from row 0 of the list, so the check does not depend on how the
    // list orders the three files.
    EXPECT_TRUE(metadata.contains(frame.view()->model()->entry(0)->fileName)) << metadata.toStdString();

    // "Alle" over the marked rows: next and previous from the desktop move through them.
    frame.view()->setMarkedRows({0, 1, 2});
    pane->playAllBox()->setChecked(true);
    // Reads the fake player anew at each call, so the results before and after a bus call can be
    // compared.
    const auto playing = [] { return QFileInfo(QString::fromStdString(test::fakePlayer().media)).fileName(); };
    const QString first = playing();
    dbusSend(player + QStringList{QStringLiteral("org.mpris.MediaPlayer2.Player.Next")});
    const QString second = playing();
    // Only the change is checked, not which row follows; Previous must then lead back to the very
    // file that played first.
    EXPECT_NE(second, first);
    dbusSend(player + QStringList{QStringLiteral("org.mpris.MediaPlayer2.Player.Previous")});
    EXPECT_EQ(playing(), first);
    // Clears the modified flag before the frame is destroyed at the end of the test.
    frame.document().setModifiedFlag(false);
}
