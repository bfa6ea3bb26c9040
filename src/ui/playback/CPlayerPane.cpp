/*
 * Plays the entry that m_follow tracks, using Qt Multimedia. Broadcasts and the dock's visibility
 * lead to loadCurrentEntry(), which checks the path, sets the source and starts playback. Buttons,
 * context menu, keys and MPRIS calls act on the same m_player. The widgets are refreshed from its
 * signals, so they follow it whoever gave the command. An empty source means that nothing is
 * loaded, and several methods depend on that. Errors go to showMessage(), which puts a text in
 * place of the picture.
 */
#include "CPlayerPane.h"

#include "mpris/MprisService.h"

#include "playback/LocalMedia.h"
#include "CDlgSnapshot.h"
#include "PlayerSlider.h"
#include "model/PositionRequest.h"
#include "model/CListData.h"
#include "platform/LocalPath.h"
#include "playback/SnapshotSettings.h"
#include "playback/VlcPlayerControl.h"

#include <QAction>
#include <QAudioOutput>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QDockWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMediaPlayer>
#include <QSlider>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>

namespace zelkora {

namespace {

const char* const kFormats = "Weitere Formate spielen die Debian-Pakete gstreamer1.0-plugins-good, "
                             "gstreamer1.0-plugins-bad, gstreamer1.0-plugins-ugly und gstreamer1.0-libav.";

// The detail is put in brackets, or left out with its space when empty: a ResourceError with "x"
// gives "Die Datei kann nicht gelesen werden (x).", without detail "Die Datei kann nicht gelesen
// werden.". Only a format error names the packages, as they would not help with the others.
QString errorText(QMediaPlayer::Error error, const QString& detail)
{
    const QString why = detail.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(detail);
    switch (error) {
    case QMediaPlayer::FormatError:
        return QStringLiteral("Diese Datei kann der Medienplayer nicht abspielen%1.\n").arg(why)
               + QString::fromUtf8(kFormats);
    case QMediaPlayer::ResourceError:
        return QStringLiteral("Die Datei kann nicht gelesen werden%1.").arg(why);
    case QMediaPlayer::AccessDeniedError:
        return QStringLiteral("Keine Berechtigung zum Lesen der Datei%1.").arg(why);
    default:
        return QStringLiteral("Fehler bei der Wiedergabe%1.").arg(why);
    }
}

} // namespace

CPlayerPane::CPlayerPane(const PaneContext& context, QWidget* parent)
    : QWidget(parent), m_context(context), m_player(new QMediaPlayer(this)), m_audio(new QAudioOutput(this)),
      m_video(new QVideoWidget(this)), m_message(new QLabel(this)), m_seek(new PlayerSlider(this)),
      m_time(new QLabel(this)), m_volume(new QSlider(Qt::Horizontal, this))
{
    setObjectName(QStringLiteral("pane310"));
    setFocusPolicy(Qt::StrongFocus);
    m_player->setAudioOutput(m_audio);
    m_player->setVideoOutput(m_video);
    m_video->installEventFilter(this);
    m_video->setMinimumSize(160, 90);
    // Messages contain file names and error details, which QLabel could otherwise take for rich
    // text.
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setMargin(12);
    m_message->setStyleSheet(QStringLiteral("background: #202020; color: #F0F0F0;"));

    auto* screen = new QWidget(this);
    auto* stack = new QStackedLayout(screen);
    // Message and picture lie on the same spot and showMessage() decides which is visible; the
    // stack's own current page plays no part.
    stack->setStackingMode(QStackedLayout::StackAll);
    stack->addWidget(m_message);
    stack->addWidget(m_video);
    m_message->hide();

    // Commands of the strip, the context menu and the keyboard alike.
    auto* strip = new QHBoxLayout;
    strip->setContentsMargins(2, 2, 2, 2);
    // Makes one QAction and hangs it on both the pane (for the context menu) and a strip button,
    // so a change to its icon shows in both. slot may be a member function or a lambda. The object
    // name is what button() searches for. The buttons take no focus, so that the keys stay with
    // the pane.
    const auto command = [this, strip](const char* name, const char* icon, const QString& text, auto slot) {
        auto* action = new QAction(QIcon::fromTheme(QString::fromLatin1(icon)), text, this);
        connect(action, &QAction::triggered, this, slot);
        addAction(action);
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setDefaultAction(action);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        strip->addWidget(b);
        return b;
    };
    command("play", "media-playback-start", QStringLiteral("Wiedergabe/Pause (Leertaste)"), &CPlayerPane::togglePlay);
    command("stop", "media-playback-stop", QStringLiteral("Stopp"), &CPlayerPane::stop);
    // With focus the slider would take the arrow keys itself instead of leaving them to
    // handleKey().
    m_seek->setFocusPolicy(Qt::NoFocus);
    auto* seekRow = new QHBoxLayout;
    seekRow->setContentsMargins(2, 2, 2, 0);
    seekRow->addWidget(m_seek, 1);
    seekRow->addWidget(m_time);
    QToolButton* mute = command("mute", "audio-volume-high", QStringLiteral("Ton aus/ein"), [this] {
        m_audio->setMuted(!m_audio->isMuted());
    });
    m_volume->setRange(0, 100);
    m_volume->setValue(80);
    m_volume->setMaximumWidth(90);
    m_volume->setFocusPolicy(Qt::NoFocus);
    m_volume->setToolTip(QStringLiteral("Lautstärke (Pfeil auf/ab)"));
    strip->addWidget(m_volume);
    command("fullscreen", "view-fullscreen", QStringLiteral("Vollbild (F, zurück mit Escape)"), [this] { setFullScreen(true); });
    command("snapshot", "camera-photo", QStringLiteral("Schnappschuss"), &CPlayerPane::snapshot);
    strip->addStretch(1);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    m_video->setContextMenuPolicy(Qt::NoContextMenu); // the pane's menu also over the picture

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(screen, 1);
    layout->addLayout(seekRow);
    layout->addLayout(strip);

    // The slider got its 80 before the connection below exists, so the matching volume is set by
    // hand. Change both together.
    m_audio->setVolume(0.8f);
    connect(m_volume, &QSlider::valueChanged, this, [this](int v) { m_audio->setVolume(float(v) / 100.0f); });
    connect(m_audio, &QAudioOutput::mutedChanged, this, [mute](bool muted) {
        mute->defaultAction()->setIcon(QIcon::fromTheme(muted ? QStringLiteral("audio-volume-muted")
                                                              : QStringLiteral("audio-volume-high")));
    });
    // sliderMoved comes from the user's dragging, not from setValue(), so the progress shown below
    // does not seek in turn.
    connect(m_seek, &QSlider::sliderMoved, this, [this](int ms) { m_player->setPosition(ms); });
    connect(m_player, &QMediaPlayer::durationChanged, this, [this](qint64 ms) {
        // The slider counts milliseconds as int, while the player gives 64 bits; longer media are
        // cut at INT_MAX, about 24.8 days.
        m_seek->setRange(0, int(std::min<qint64>(ms, INT_MAX)));
        updateTime();
    });
    connect(m_player, &QMediaPlayer::positionChanged, this, [this](qint64 ms) {
        // While the user holds the handle, playback must not pull it away.
        if (!m_seek->isSliderDown())
            m_seek->setValue(int(std::min<qint64>(ms, INT_MAX)));
        updateTime();
    });
    connect(m_player, &QMediaPlayer::playbackStateChanged, this, &CPlayerPane::updatePlayIcon);
    // The desktop's media keys and player panels see this player as "Zelkora Medienplayer".
    m_mpris = new MprisService(*this, QStringLiteral("medienplayer"), QStringLiteral("Zelkora Medienplayer"), this);
    // State, source and length are announced to the desktop; the mere progress of the position is
    // not.
    connect(m_player, &QMediaPlayer::playbackStateChanged, this, [this] { notifyChanged(); });
    connect(m_player, &QMediaPlayer::sourceChanged, this, [this] { notifyChanged(); });
    connect(m_player, &QMediaPlayer::durationChanged, this, [this] { notifyChanged(); });
    connect(m_player, &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error error, const QString& detail) {
                if (error != QMediaPlayer::NoError)
                    showMessage(errorText(error, detail));
            });
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        // A message already there, such as one from errorOccurred, is kept. isHidden() asks for
        // the label's own flag; isVisible() would also be false whenever the pane itself is not
        // shown.
        if (status == QMediaPlayer::InvalidMedia && m_message->isHidden())
            showMessage(errorText(QMediaPlayer::FormatError, m_player->errorString()));
    });
    updateTime();
}

// Ends playback while the members, m_links among them, still exist; the player is a child object
// and is deleted only later, by the base class.
CPlayerPane::~CPlayerPane()
{
    m_player->stop();
}

// The dock owns the pane. visibilityChanged also reports a dock that disappears behind another
// tab, so playback pauses there too.
PaneContent CPlayerPane::create(const PaneContext& context, QDockWidget* dock)
{
    auto* pane = new CPlayerPane(context, dock);
    QObject::connect(dock, &QDockWidget::visibilityChanged, pane, &CPlayerPane::setPaneVisible);
    return {pane, pane};
}

// m_follow sees each message first and says what is to be done. A reset clears the media and loads
// nothing, whatever the step says. The position request is answered last, so that it meets the
// source just loaded.
int CPlayerPane::onBroadcast(Msg msg, BroadcastRecord& record)
{
    const FollowedEntry::Step step = m_follow.onBroadcast(msg, record);
    if (msg == Msg::ZELKORA_RESET_DLG) {
        // Another project: nothing of the last one stays, visible or not.
        m_player->stop();
        m_player->setSource(QUrl());
        showMessage(QString());
        updateTime();
    } else if (step.load) {
        loadCurrentEntry();
    }
    if (PositionRequest* request = step.position) {
        // The answer is written into the request itself; with nothing loaded it is 0.
        if (request->mode == PositionRequest::Report)
            request->positionMs = m_player->source().isEmpty() ? 0 : m_player->position();
        else if (request->mode == PositionRequest::Set)
            m_player->setPosition(request->positionMs);
    }
    return 0;
}

// Nothing happens when m_follow.setVisible() returns false. Hiding only pauses, so source and
// position stay.
void CPlayerPane::setPaneVisible(bool visible)
{
    if (!m_follow.setVisible(visible))
        return;
    if (visible)
        loadCurrentEntry();
    else
        m_player->pause();
}

// Leaves either a source that is starting to play or an empty source. The old message is cleared
// first: clearing it after setSource() could wipe an error raised by the new file.
void CPlayerPane::loadCurrentEntry()
{
    const QString path = m_follow.entry() ? m_follow.entry()->fullPath() : QString();
    showMessage(QString());
    if (path.isEmpty() || !LocalPath::exists(path)) {
        m_player->stop();
        m_player->setSource(QUrl());
        // No entry at all leaves the pane without a message; only a named file that is missing is
        // explained.
        if (!path.isEmpty())
            showMessage(QStringLiteral("Die Datei ist nicht vorhanden:\n%1").arg(QDir::toNativeSeparators(path)));
        updateTime();
        return;
    }
    // An empty text lets the file through; otherwise it is the reason to show.
    if (const QString refused = LocalMedia::refusal(path); !refused.isEmpty()) {
        m_player->stop();
        m_player->setSource(QUrl());
        showMessage(refused);
        updateTime();
        return;
    }
    // GStreamer opens names only as UTF-8 text: a name of other bytes is played through a link
    // with a plain name.
    QString playable = path;
    if (LocalPath::hasRawBytes(path)) {
        QString suffix = QFileInfo(path).suffix();
        // Only ASCII letters and digits of the type go into the link's name: "mp4" gives
        // "video.mp4", and a type with none of them gives just "video".
        suffix.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")));
        playable = m_links.link(path, suffix.isEmpty() ? QStringLiteral("video") : QStringLiteral("video.") + suffix);
        // If no link could be made, the original path is tried, and a failure then shows as a
        // normal player error.
        if (playable.isEmpty())
            playable = path;
    }
    m_player->setSource(QUrl::fromLocalFile(playable));
    m_player->play();
}

// Goes by the label's own hidden flag, so the text can be read even while the pane is not on
// screen.
QString CPlayerPane::messageText() const { return m_message->isHidden() ? QString() : m_message->text(); }

QString CPlayerPane::timeText() const { return m_time->text(); }

QToolButton* CPlayerPane::button(const char* name) const { return findChild<QToolButton*>(QString::fromLatin1(name)); }

// Message and picture exclude each other: a text hides the video, an empty text brings it back.
void CPlayerPane::showMessage(const QString& text)
{
    m_message->setText(text);
    m_message->setVisible(!text.isEmpty());
    m_video->setVisible(text.isEmpty());
}

void CPlayerPane::updateTime()
{
    m_time->setText(VlcPlayerControl::timeText(m_player->position(), m_player->duration()));
}

// Finds the button by its name "play", so the constructor must have made it before the first state
// change.
void CPlayerPane::updatePlayIcon()
{
    const bool playing = m_player->playbackState() == QMediaPlayer::PlayingState;
    button("play")->defaultAction()->setIcon(
        QIcon::fromTheme(playing ? QStringLiteral("media-playback-pause") : QStringLiteral("media-playback-start")));
}

// With an empty source the entry is looked up again, and loadCurrentEntry() starts it by itself. A
// file that was missing before can be tried again this way. After stop() the source is still set,
// so play() is enough.
void CPlayerPane::togglePlay()
{
    if (m_player->source().isEmpty())
        loadCurrentEntry();
    else if (m_player->playbackState() == QMediaPlayer::PlayingState)
        m_player->pause();
    else
        m_player->play();
}

void CPlayerPane::stop() { m_player->stop(); }

void CPlayerPane::play()
{
    if (m_player->source().isEmpty())
        loadCurrentEntry();
    else
        m_player->play();
}

void CPlayerPane::pause()
{
    // QMediaPlayer would go from stopped to paused; a pause command from outside must not change a
    // stopped player.
    if (m_player->playbackState() == QMediaPlayer::PlayingState)
        m_player->pause();
}

// MPRIS counts in microseconds, the player in milliseconds; the rest is cut off: 1234567 becomes
// 1234.
void CPlayerPane::setPositionMicroseconds(qint64 position) { m_player->setPosition(position / 1000); }

MediaControls::Status CPlayerPane::status() const
{
    switch (m_player->playbackState()) {
    case QMediaPlayer::PlayingState: return Status::Playing;
    case QMediaPlayer::PausedState: return Status::Paused;
    case QMediaPlayer::StoppedState: break;
    }
    return Status::Stopped;
}

qint64 CPlayerPane::positionMicroseconds() const { return m_player->position() * 1000; }

qint64 CPlayerPane::lengthMicroseconds() const { return m_player->duration() * 1000; }

// Empty without an entry or a loaded source, so no title is given for a file that is not open.
// Otherwise it is the first line of the description, "Urlaub" for "Urlaub\nam See", or the file
// name when there is no description.
QString CPlayerPane::title() const
{
    const CListData* e = m_follow.entry();
    if (!e || m_player->source().isEmpty())
        return {};
    return e->description.isEmpty() ? e->fileName : e->description.section(QLatin1Char('\n'), 0, 0).trimmed();
}

QByteArray CPlayerPane::art() const
{
    const CListData* e = m_follow.entry();
    // Tied to a loaded source like title(), so that picture and title appear and vanish together.
    return e && !m_player->source().isEmpty() ? e->thumbnailData : QByteArray();
}

// Keeps the target within the clip: from 3000 ms, -5000 gives 0; from 58000 of 60000 ms, +5000
// gives 60000. While the length is unknown (0) only the lower end is limited, or every seek would
// land at the start.
void CPlayerPane::seekBy(qint64 ms)
{
    const qint64 length = m_player->duration();
    qint64 to = std::max<qint64>(0, m_player->position() + ms);
    if (length > 0)
        to = std::min(to, length);
    m_player->setPosition(to);
}

// Goes through the slider, whose valueChanged sets the volume, so display and sound agree. 95 plus
// 10 stops at 100.
void CPlayerPane::changeVolume(int percent) { m_volume->setValue(std::clamp(m_volume->value() + percent, 0, 100)); }

// The focus moves along: the full-screen picture gets the keys and passes them on through
// eventFilter(), and afterwards keyPressEvent() of the pane takes them again.
void CPlayerPane::setFullScreen(bool on)
{
    m_video->setFullScreen(on);
    if (on)
        m_video->setFocus();
    else
        setFocus();
}

void CPlayerPane::snapshot()
{
    if (!m_context.settings)
        return;
    // The frame is fetched before the dialog opens and kept by the lambda, so the saved picture is
    // the one from the click although playback goes on.
    const QVideoFrame frame = m_video->videoSink()->videoFrame();
    CDlgSnapshot::takeSnapshot(
        [frame](unsigned width, unsigned height) {
            QImage picture = frame.toImage();
            const QSize size = SnapshotSettings::scaled(picture.size(), width, height);
            // scaled() has already worked out both sides, so the ratio is not to be corrected
            // again here. Without a frame the picture stays null, and takeSnapshot() reports that.
            if (!picture.isNull() && size != picture.size())
                picture = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            return picture;
        },
        *m_context.settings, this);
}

// Returns true when the key was used. Escape counts only in full screen; otherwise it is left for
// the surrounding windows.
bool CPlayerPane::handleKey(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Space: togglePlay(); return true;
    case Qt::Key_Left: seekBy(-5000); return true;
    case Qt::Key_Right: seekBy(5000); return true;
    case Qt::Key_Up: changeVolume(10); return true;
    case Qt::Key_Down: changeVolume(-10); return true;
    case Qt::Key_F: setFullScreen(!m_video->isFullScreen()); return true;
    case Qt::Key_Escape:
        if (m_video->isFullScreen()) {
            setFullScreen(false);
            return true;
        }
        return false;
    default: return false;
    }
}

void CPlayerPane::keyPressEvent(QKeyEvent* event)
{
    // The base class ignores unused keys, which lets the parent widget have them.
    if (!handleKey(event))
        QWidget::keyPressEvent(event);
}

bool CPlayerPane::eventFilter(QObject* watched, QEvent* event)
{
    // In full screen the picture is a window of its own and gets the keys.
    if (watched == m_video && event->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent*>(event)))
        return true;
    // A double click works both ways, into full screen and back.
    if (watched == m_video && event->type() == QEvent::MouseButtonDblClick) {
        setFullScreen(!m_video->isFullScreen());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace zelkora
