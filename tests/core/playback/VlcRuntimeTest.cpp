#include "QtPrinters.h"
#include "fakevlc/FakeVlc.h"
#include "app/SettingsStore.h"
#include "playback/COptionenDateiname.h"
#include "playback/SnapshotSettings.h"
#include "playback/VlcPlayerControl.h"
#include "playback/VlcRuntime.h"
#include "playback/LocalMedia.h"

#include <QFile>
#include <QLocale>
#include <QTcpServer>
#include <QThread>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace zelkora;

namespace {

class Vlc : public ::testing::Test
{
protected:
    void SetUp() override
    {
        settings.remove(QStringLiteral("Option_Dateiname"), QString());
        for (const char* key : {"ShowDateiname", "VlcBibliothek"})
            settings.remove(QString::fromLatin1(SettingsStore::kIni), QString::fromLatin1(key));
    }
    void TearDown() override { SetUp(); }
    void show(int on) { settings.writeInt(QString::fromLatin1(SettingsStore::kIni), QStringLiteral("ShowDateiname"), on); }

    SettingsStore settings;
};

} // namespace

// The instance arguments: two without the title; with it the fifteen title arguments in
// their order with the defaults, decimals with a point even in a German program.
TEST_F(Vlc, InstanceArguments)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(VlcRuntime::arguments(settings, {}),
              (QStringList{"--ignore-config", "--no-video-title-show"}));
    show(1);
    const QStringList defaults{"--ignore-config", "--video-title-show",
                               "--freetype-font=Arial", "--video-title-timeout=5000", "--video-title-position=8",
                               "--freetype-rel-fontsize=16", "--freetype-opacity=255", "--freetype-color=16777215",
                               "--freetype-background-opacity=0", "--freetype-background-color=16777215",
                               "--freetype-outline-opacity=255", "--freetype-outline-color=0",
                               "--freetype-outline-thickness=4", "--freetype-shadow-opacity=0",
                               "--freetype-shadow-color=0", "--freetype-shadow-angle=-45.000000",
                               "--freetype-shadow-distance=0.200000"};
    EXPECT_EQ(VlcRuntime::arguments(settings, {}), defaults);

    COptionenDateiname o = COptionenDateiname::read(settings);
    EXPECT_EQ(o, COptionenDateiname());
    o.bold = 1;
    o.fontColor = 0x0000FF; // pure red as stored
    o.position = 3;         // no item of the list has it; it is passed on as it is
    o.write(settings);
    const QStringList a = VlcRuntime::arguments(settings, {true, true});
    EXPECT_EQ(a.indexOf("--freetype-bold"), a.indexOf("--freetype-color=16711680") + 1);
    EXPECT_TRUE(a.contains("--video-title-position=3"));
    EXPECT_EQ(a.mid(a.size() - 2), (QStringList{"--vout=vdummy", "--aout=adummy"}));
    EXPECT_EQ(COptionenDateiname::read(settings), o);
    EXPECT_EQ(COptionenDateiname::toRgb(0x00123456), 0x563412u);

    // Each colour field on its own, stored as 0x00BBGGRR, reaches its own argument as RGB and
    // comes back from the settings unchanged.
    const struct
    {
        uint32_t COptionenDateiname::*field;
        const char* argument;
    } colours[] = {
        {&COptionenDateiname::fontColor, "--freetype-color="},
        {&COptionenDateiname::backgroundColor, "--freetype-background-color="},
        {&COptionenDateiname::outlineColor, "--freetype-outline-color="},
        {&COptionenDateiname::shadowColor, "--freetype-shadow-color="},
    };
    for (const auto& c : colours) {
        SCOPED_TRACE(c.argument);
        COptionenDateiname one;
        one.*c.field = 0x00332211; // blue 0x33, green 0x22, red 0x11
        one.write(settings);
        EXPECT_EQ(COptionenDateiname::read(settings), one);
        const QStringList args = one.titleArguments();
        EXPECT_TRUE(args.contains(QLatin1String(c.argument) + QString::number(0x112233)));
        for (const auto& other : colours) {
            if (other.argument != c.argument)
                EXPECT_FALSE(args.contains(QLatin1String(other.argument) + QString::number(0x112233)));
        }
    }
}

TEST_F(Vlc, AllFortyFiveNamesMustResolve)
{
    CVlcLibrary incomplete;
    EXPECT_FALSE(incomplete.load(QStringLiteral(ZELKORA_FAKEVLC_INCOMPLETE)));
    EXPECT_FALSE(incomplete.isLoaded());
    EXPECT_EQ(incomplete.missingNames(), QStringLiteral("libvlc_media_player_set_title"));
    EXPECT_FALSE(CVlcLibrary().load(QStringLiteral("/nicht/da/libvlc.so.5")));

    settings.writeString(QString::fromLatin1(SettingsStore::kIni), QStringLiteral("VlcBibliothek"),
                         QStringLiteral(ZELKORA_FAKEVLC));
    VlcRuntime vlc(settings);
    ASSERT_TRUE(vlc.start({}));
    EXPECT_TRUE(vlc.embedded().isComplete());
    EXPECT_TRUE(vlc.fullScreen().isComplete());
    EXPECT_EQ(vlc.versionText(), QStringLiteral("3.0.99 Fake / gcc (fake)"));

    // Re-creating releases the old instances: two live, however often the title is toggled.
    EXPECT_EQ(test::fakeInstances(), 2);
    for (int on : {1, 0}) {
        show(on);
        vlc.rebuild();
        EXPECT_EQ(test::fakeInstances(), 2);
        EXPECT_TRUE(vlc.embedded().isComplete());
    }
    EXPECT_EQ(QString::fromStdString(test::fakeLastArguments()), QStringLiteral("--ignore-config\n--no-video-title-show\n"));
}

// Tests with the real libvlc are named RealVlc: its plugins keep caches and threads alive past
// the end of a test, so the sanitizer run does not judge their leaks.

// The real libvlc of this system loads and makes both engines without a display.
TEST(RealVlc, LoadsAndMakesBothEngines)
{
    SettingsStore settings;
    VlcRuntime vlc(settings);
    if (!vlc.start({true, true}))
        GTEST_SKIP() << "libvlc.so.5 is not installed: " << vlc.library().missingNames().toStdString();
    EXPECT_TRUE(vlc.embedded().isComplete());
    EXPECT_TRUE(vlc.versionText().startsWith(QLatin1Char('3'))) << vlc.versionText().toStdString();
}

// The real libvlc plays a generated clip (into no window, without sound) and a DVD folder
// shows its titles.
TEST(RealVlc, PlaysAClipAndADvd)
{
    SettingsStore settings;
    VlcRuntime vlc(settings);
    if (!vlc.start({true, true}))
        GTEST_SKIP() << "libvlc.so.5 is not installed";
    VlcPlayerControl control(vlc.embedded());
    const auto waitFor = [&](auto condition) {
        for (int i = 0; i < 100 && !condition(); ++i)
            QThread::msleep(50);
        return condition();
    };
    control.play(QStringLiteral(ZELKORA_MEDIA_DIR "/clip.mp4"), nullptr, 0);
    EXPECT_TRUE(waitFor([&] { return control.state() == CVlcLibrary::Playing; }));
    EXPECT_TRUE(waitFor([&] { return control.tick().timeText > QStringLiteral("00:00:00/"); }));
    EXPECT_FALSE(control.togglePlay());
    EXPECT_TRUE(waitFor([&] { return control.state() == CVlcLibrary::Paused; }));
    control.stop();

    // After the end, Play starts the clip again, and a place chosen on the seek bar is reached.
    control.play(QStringLiteral(ZELKORA_MEDIA_DIR "/clip.mp4"), nullptr, 0);
    ASSERT_TRUE(waitFor([&] { return control.tick().state == CVlcLibrary::Ended; }));
    EXPECT_EQ(control.tick().timeText, QStringLiteral("00:00:02/00:00:02")); // never beyond the length
    EXPECT_TRUE(control.togglePlay());
    EXPECT_TRUE(waitFor([&] { return control.tick().state == CVlcLibrary::Playing; }));
    ASSERT_TRUE(waitFor([&] { return control.tick().state == CVlcLibrary::Ended; }));
    control.seekTo(500);
    EXPECT_TRUE(waitFor([&] {
        const VlcPlayerControl::Tick t = control.tick();
        return t.state == CVlcLibrary::Playing && t.seekBar >= 450 && t.seekBar < 900;
    })) << control.tick().seekBar;
    control.stop();

    control.play(QStringLiteral(ZELKORA_MEDIA_DIR "/Urlaub-DVD/VIDEO_TS"), nullptr, 0);
    // The fixture has two title sets: libvlc counts the menu and both titles.
    EXPECT_TRUE(waitFor([&] { return control.titleCount() == 3; })) << control.titleCount();
    control.stop();
}

// What may go to a player: media files and DVD folders; never text (a playlist named ".mp4"
// would make the player fetch its addresses), a pipe or a device.
TEST(LocalMedia, OnlyMediaFilesArePlayed)
{
    QTemporaryDir dir;
    const auto write = [&](const char* name, const QByteArray& bytes) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    };
    const QString fifo = dir.filePath(QStringLiteral("rohr.mp4"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    const QString zero = dir.filePath(QStringLiteral("null.mp4"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    struct Case
    {
        QString path;
        bool plays;
    };
    const Case cases[] = {
        {QStringLiteral(ZELKORA_MEDIA_DIR "/clip.mp4"), true},
        {QStringLiteral(ZELKORA_MEDIA_DIR "/film.mkv"), true},
        {QStringLiteral(ZELKORA_MEDIA_DIR "/ton.mp3"), true},
        {QStringLiteral(ZELKORA_MEDIA_DIR "/Urlaub-DVD/VIDEO_TS"), true},
        {write("hls.mp4", "#EXTM3U\n#EXTINF:2,\nhttp://192.0.2.1/seg0.ts\n"), false},
        {write("dash.mp4", "<?xml version=\"1.0\"?><MPD xmlns=\"urn:mpeg:dash:schema:mpd:2011\"></MPD>"), false},
        {write("liste.mkv", "[playlist]\r\nFile1=http://192.0.2.1/a\r\n"), false},
        {write("umlaut.mp4", "#EXTM3U\n# Übersicht für Bücher\nhttp://192.0.2.1/x\n"), false},
        {fifo, false},
        {zero, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LocalMedia::refusal(c.path).isEmpty(), c.plays) << c.path.toStdString();
    EXPECT_TRUE(LocalMedia::refusal(dir.filePath(QStringLiteral("hls.mp4"))).contains(QStringLiteral("Wiedergabeliste")));
}

// A playlist named ".mp4" whose row is marked: the real libvlc is never handed it, so a
// listener on this machine sees no request.
TEST(RealVlc, APlaylistInDisguiseCallsNoAddress)
{
    SettingsStore settings;
    VlcRuntime vlc(settings);
    if (!vlc.start({true, true}))
        GTEST_SKIP() << "libvlc.so.5 is not installed";
    QTcpServer listener;
    ASSERT_TRUE(listener.listen(QHostAddress::LocalHost));
    QTemporaryDir dir;
    QFile playlist(dir.filePath(QStringLiteral("Urlaub.mp4")));
    ASSERT_TRUE(playlist.open(QIODevice::WriteOnly));
    playlist.write("#EXTM3U\n#EXT-X-TARGETDURATION:2\n#EXTINF:2,\nhttp://127.0.0.1:"
                   + QByteArray::number(listener.serverPort()) + "/beacon/seg0.ts\n#EXT-X-ENDLIST\n");
    playlist.close();
    VlcPlayerControl control(vlc.embedded());
    control.play(playlist.fileName(), nullptr, 0);
    EXPECT_FALSE(listener.waitForNewConnection(1500));
    control.stop();
}

TEST_F(Vlc, SnapshotSettingsAndFiles)
{
    settings.remove(QStringLiteral("Ini_Snapshot"), QString());
    EXPECT_EQ(SnapshotSettings::read(settings).fileName, QString());
    SnapshotSettings s{QStringLiteral("/tmp/bild"), QStringLiteral("320"), QString()};
    s.write(settings);
    EXPECT_EQ(SnapshotSettings::read(settings).fileName, QStringLiteral("/tmp/bild")); // as typed
    EXPECT_EQ(s.targetFile(), QStringLiteral("/tmp/bild.bmp"));
    EXPECT_EQ(SnapshotSettings{QStringLiteral("a.png")}.targetFile(), QStringLiteral("a.png"));
    for (const auto& [text, value] : std::vector<std::pair<QString, unsigned>>{{"320", 320}, {"", 0}, {"abc", 0}, {" 64px", 64}, {"-5", 0}})
        EXPECT_EQ(SnapshotSettings::size(text), value) << text.toStdString();
    EXPECT_EQ(SnapshotSettings::cannotWrite(QStringLiteral("/tmp/x.png")), QString());
    EXPECT_FALSE(SnapshotSettings::cannotWrite(QStringLiteral("/gibt/es/nicht/x.png")).isEmpty());
    settings.remove(QStringLiteral("Ini_Snapshot"), QString());
}

// A snapshot of a playing clip at 320 x 0 keeps the aspect ratio; with nothing playing libvlc
// says no.
TEST(RealVlc, SnapshotOfAPlayingClip)
{
    SettingsStore settings;
    VlcRuntime vlc(settings);
    if (!vlc.start({true, true}))
        GTEST_SKIP() << "libvlc.so.5 is not installed";
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bild.png"));
    EXPECT_EQ(vlc.embedded().takeSnapshot(file, 320, 0), -1);
    VlcPlayerControl control(vlc.embedded());
    control.play(QStringLiteral(ZELKORA_MEDIA_DIR "/clip.mp4"), nullptr, 0);
    int result = -1;
    for (int i = 0; i < 40 && result != 0; ++i) {
        QThread::msleep(100);
        result = vlc.embedded().takeSnapshot(file, 320, 0);
    }
    control.stop();
    ASSERT_EQ(result, 0);
    const QImage picture(file);
    EXPECT_EQ(picture.size(), QSize(320, 240)); // the clip is 320 x 240
}
