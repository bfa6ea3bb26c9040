/*
 * Plays one file at a time through libvlc: buttons, sliders and desktop media keys call m_control,
 * and a 100 ms timer carries its state back into the seek bar, time, title box and play icon. A
 * list entry comes in through onBroadcast() or setPaneVisible(), passes loadCurrentEntry() and
 * ends in playFile(), which starts both timers. While "Alle" is on, playNextMarked() feeds
 * playFile() instead, keeping its place among the marked rows in m_cursor. Slots that set a
 * control from code block its signals where the handler would otherwise act on the engine as if
 * the user had moved it.
 */
#include "CVlcPlayerPane.h"

#include "mpris/MprisService.h"

#include "widgets/CatalogList.h"

#include "playback/LocalMedia.h"
#include "CDlgSnapshot.h"
#include "CDlgVlcPlayerVollbild.h"
#include "PlayerSlider.h"

#include "model/PositionRequest.h"
#include "app/StringTable.h"
#include "media/CMediaInfoReader.h"
#include "model/BroadcastRecord.h"
#include "model/Broadcaster.h"
#include "model/CListData.h"
#include "platform/LocalPath.h"
#include "playback/CVlcLibrary.h"
#include "playback/VlcRuntime.h"
#include "widgets/Prompt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace zelkora {

namespace {

constexpr int kErrorState = 7; // libvlc could not open or decode the file

// The object name is the key under which button() finds the tool button again, so renaming "play"
// or "stop" here breaks such lookups without a compile error.
QToolButton* toolButton(QWidget* parent, const char* name, const char* icon, const QString& tip)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setIcon(QIcon::fromTheme(QString::fromLatin1(icon)));
    b->setToolTip(tip);
    b->setAutoRaise(true);
    return b;
}

} // namespace

// context.vlc must not be null, since the engine is picked from it in the initializer list.
// m_message is a child of m_video, so m_video has to stay declared before it in the class: members
// are initialised in declaration order.
CVlcPlayerPane::CVlcPlayerPane(const PaneContext& context, bool fullScreen, QWidget* parent)
    : QWidget(parent), m_context(context), m_fullScreenMode(fullScreen),
      m_control(fullScreen ? context.vlc->fullScreen() : context.vlc->embedded()), m_video(new QWidget(this)),
      m_strip(new QWidget(this)), m_fileName(new QLabel(this)),
      m_message(new QLabel(m_video)), m_seek(new PlayerSlider(this)), m_time(new QLabel(this)),
      m_volume(new PlayerSlider(this)), m_rate(new QLabel(this)), m_playAll(new QCheckBox(this)),
      m_titles(new QComboBox(this)), m_tick(new QTimer(this)), m_volumeTick(new QTimer(this))
{
    setObjectName(QStringLiteral("vlcPlayerPane"));
    // libvlc draws into this window itself.
    m_video->setAttribute(Qt::WA_NativeWindow);
    // Without this Qt would give every parent of the video area a native window as well.
    m_video->setAttribute(Qt::WA_DontCreateNativeAncestors);
    m_video->setAutoFillBackground(true);
    QPalette black = m_video->palette();
    black.setColor(QPalette::Window, Qt::black);
    m_video->setPalette(black);
    m_video->setMinimumSize(160, 90);
    m_message->setStyleSheet(QStringLiteral("color: white; padding: 8px;"));
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    m_message->hide();

    // The bar counts thousandths of the length and not milliseconds, so its range stays the same
    // for every file.
    m_seek->setRange(0, 1000);
    m_seek->setPageStep(1);
    m_seek->setToolTip(QStringLiteral("Suchleiste"));
    m_time->setText(QString());
    // Room for the longest expected text, so that the seek bar beside it does not change its width
    // while the time runs.
    m_time->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("99:99:99/99:99:99")) + 1);
    m_play = toolButton(this, "play", "media-playback-start", QStringLiteral("Wiedergabe"));
    m_stop = toolButton(this, "stop", "media-playback-stop", QStringLiteral("Stopp"));
    m_mute = toolButton(this, "mute", "audio-volume-high", QStringLiteral("Ton aus"));
    m_mute->setCheckable(true);
    // The range and the start value are set before valueChanged is connected below, so they do not
    // reach the engine.
    m_volume->setRange(0, 200);
    m_volume->setPageStep(1);
    m_volume->setValue(100);
    m_volume->setFixedWidth(100);
    m_volume->setToolTip(QStringLiteral("Lautstärke"));
    m_fullScreen = toolButton(this, "fullScreen", "view-fullscreen", QStringLiteral("Vollbild"));
    m_snapshot = toolButton(this, "snapshot", "camera-photo", QStringLiteral("Schnappschuss"));
    m_nextFrame = toolButton(this, "nextFrame", "media-skip-forward", QStringLiteral("Nächstes Videobild"));
    m_faster = toolButton(this, "faster", "media-seek-forward", QStringLiteral("Wiedergabegeschwindigkeit erhöhen"));
    m_slower = toolButton(this, "slower", "media-seek-backward", QStringLiteral("Wiedergabegeschwindigkeit verringern"));
    m_playAll->setText(QStringLiteral("Alle"));
    m_playAll->setToolTip(StringTable::text(429));
    m_titles->setToolTip(QStringLiteral("Navigation durch eine DVD"));
    m_titles->hide();
    m_close = toolButton(this, "close", "window-close", QStringLiteral("Das Vollbildfenster schließen"));
    m_fileName->setTextFormat(Qt::PlainText);
    m_close->setVisible(fullScreen);
    m_fileName->setVisible(fullScreen);
    m_fullScreen->setVisible(!fullScreen);

    auto* seekRow = new QHBoxLayout;
    seekRow->addWidget(m_seek, 1);
    seekRow->addWidget(m_time);
    auto* buttons = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{m_play, m_stop, m_mute, m_volume, m_fullScreen, m_snapshot,
                                                      m_nextFrame, m_faster, m_slower, m_rate, m_playAll, m_titles,
                                                      m_close})
        buttons->addWidget(w);
    // In full screen the file name takes the spare width; in the docked pane it is hidden and the
    // stretch after it keeps the buttons to the left.
    buttons->addWidget(m_fileName, fullScreen ? 1 : 0);
    if (!fullScreen)
        buttons->addStretch(1);
    auto* stripLayout = new QVBoxLayout(m_strip);
    stripLayout->setContentsMargins(0, 0, 0, 0);
    stripLayout->setSpacing(2);
    stripLayout->addLayout(seekRow);
    stripLayout->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_video, 1);
    layout->addWidget(m_strip);

    // togglePlay() returns whether the file plays now. The tick timer may have come to rest at the
    // end of a file, so playing starts it again; pausing leaves it running.
    connect(m_play, &QToolButton::clicked, this, [this] {
        const bool playing = m_control.togglePlay();
        showPlayIcon(playing);
        if (playing) {
            enableControls(true);
            m_tick->start();
        }
    });
    connect(m_stop, &QToolButton::clicked, this, [this] {
        showPlayIcon(false);
        m_control.stop();
        if (m_titles->isVisible())
            m_titles->setCurrentIndex(0);
        // This also disables Play and sets the full-screen button by the marking, so the lines
        // that enable them again have to come after it. The tick timer is left alone: tick() stops
        // it when it sees the Stopped state.
        enableControls(false);
        m_play->setEnabled(true);
        if (m_fullScreenMode)
            window()->setFocus(); // the keys go to the player again
        else
            m_fullScreen->setEnabled(true);
    });
    connect(m_close, &QToolButton::clicked, this, &CVlcPlayerPane::closeRequested);
    connect(m_fullScreen, &QToolButton::clicked, this, &CVlcPlayerPane::openFullScreen);
    connect(m_mute, &QToolButton::toggled, this, [this](bool muted) {
        m_mute->setToolTip(muted ? QStringLiteral("Ton an") : QStringLiteral("Ton aus"));
        m_mute->setIcon(QIcon::fromTheme(muted ? QStringLiteral("audio-volume-muted") : QStringLiteral("audio-volume-high")));
        m_control.setMuted(muted);
    });
    // Unchecking the mute button emits toggled() only if it was checked, so the engine is told to
    // unmute only when it was muted here.
    connect(m_volume, &QSlider::valueChanged, this, [this](int v) {
        m_control.setVolume(v);
        m_mute->setChecked(false); // moving the volume unmutes
    });
    // Drags and clicks into the channel arrive as sliderMoved. tick() moves the bar with
    // setValue() while nobody holds it, which emits neither this signal nor actionTriggered, so
    // following the player never seeks.
    connect(m_seek, &QSlider::sliderMoved, this, [this](int v) { m_control.seekTo(v); });
    // Keys and the wheel arrive here. The signal comes before value() changes, so the new place
    // has to be read from sliderPosition().
    connect(m_seek, &QSlider::actionTriggered, this, [this] { m_control.seekTo(m_seek->sliderPosition()); });
    connect(m_faster, &QToolButton::clicked, this, [this] {
        m_control.faster();
        m_rate->setText(m_control.rateText());
    });
    connect(m_slower, &QToolButton::clicked, this, [this] {
        m_control.slower();
        m_rate->setText(m_control.rateText());
    });
    connect(m_nextFrame, &QToolButton::clicked, this, [this] { m_control.nextFrame(); });
    // An empty cursor makes the marked rows start from the first. notifyChanged() is needed
    // because canGoNext() and canGoPrevious() depend on m_playAllOn. startWith() relies on this
    // handler to begin playing.
    connect(m_playAll, &QCheckBox::toggled, this, [this](bool on) {
        m_playAllOn = on;
        m_playAll->setToolTip(StringTable::text(on ? 430 : 429));
        notifyChanged();
        if (on) {
            m_cursor = {};
            playNextMarked();
        }
    });
    // activated() comes from the user's choice and not from setCurrentIndex(), so tick() can move
    // the box without setting the title again.
    connect(m_titles, qOverload<int>(&QComboBox::activated), this, [this](int item) {
        if (item == 0) { // "DVD" itself is no title
            // Back to the title that plays. With three items a title of -1 gives 0 and a title of
            // 5 gives 2.
            m_titles->setCurrentIndex(std::clamp(m_control.tick().title, 0, m_titles->count() - 1));
            return;
        }
        m_control.setTitle(item);
        showTitleProperties(item);
    });
    m_tick->setInterval(100);
    connect(m_tick, &QTimer::timeout, this, &CVlcPlayerPane::tick);
    m_volumeTick->setInterval(50);
    connect(m_volumeTick, &QTimer::timeout, this, &CVlcPlayerPane::volumeTick);
    // The desktop's media keys and player panels see the window's VLC player (the full-screen
    // one is the same player for the user and stays off the bus).
    if (!m_fullScreenMode)
        m_mpris = new MprisService(*this, QStringLiteral("vlc"), QStringLiteral("Zelkora VLC Player"), this);

    connect(m_snapshot, &QToolButton::clicked, this, [this] {
        if (m_context.settings)
            CDlgSnapshot::takeSnapshot(m_control.engine(), *m_context.settings, this);
    });
    enableControls(false);
}

CVlcPlayerPane::~CVlcPlayerPane()
{
    m_tick->stop();
    m_volumeTick->stop();
    // The window libvlc draws into goes with this pane: libvlc must let go of it first.
    m_control.stop();
}

PaneContent CVlcPlayerPane::create(const PaneContext& context, QDockWidget* dock)
{
    if (!context.vlc || !context.vlc->isLoaded() || !context.vlc->embedded().isComplete())
        return {};
    auto* pane = new CVlcPlayerPane(context, false, dock);
    // A dock also reports a visibility change when another tab covers it, so a covered pane counts
    // as hidden.
    QObject::connect(dock, &QDockWidget::visibilityChanged, pane, &CVlcPlayerPane::setPaneVisible);
    return {pane, pane};
}

// m_follow sees every message first and decides whether an entry is to be loaded or a position
// handled. A reset wins over a load, while a position request is answered in either case.
int CVlcPlayerPane::onBroadcast(Msg msg, BroadcastRecord& record)
{
    const FollowedEntry::Step step = m_follow.onBroadcast(msg, record);
    if (msg == Msg::ZELKORA_RESET_DLG)
        clearPlayer(); // another project: nothing of the last one stays, visible or not
    else if (step.load)
        loadCurrentEntry();
    if (PositionRequest* request = step.position) {
        m_control.answer(*request);
        // A length of 0 or less would spoil the division. The bar moves in whole percent here:
        // 45500 ms of 120000 ms is 37.9 percent, cut to 37 and set as 370. Setting it at once
        // keeps bar and time right even while the tick timer rests.
        if (request->mode == PositionRequest::Set && m_control.length() > 0) {
            m_seek->setValue(int(float(request->positionMs) / float(m_control.length()) * 100.0f) * 10);
            m_time->setText(VlcPlayerControl::timeText(request->positionMs, m_control.length()));
        }
    }
    return 0;
}

// Loads only when m_follow asks for it on becoming visible; hiding the pane does not stop a
// running file here.
void CVlcPlayerPane::setPaneVisible(bool visible)
{
    if (m_follow.setVisible(visible) && visible)
        loadCurrentEntry();
}

void CVlcPlayerPane::loadCurrentEntry()
{
    const QString path = m_follow.entry() ? m_follow.entry()->fullPath() : QString();
    // No entry, an entry without a path and a file that is gone are treated alike: playback stops
    // and no message is shown.
    if (path.isEmpty() || !LocalPath::exists(path)) {
        if (m_control.stopForMissingFile())
            m_tick->start(); // until libvlc has paused and the stop is done
        else
            m_tick->stop();
        enableControls(false);
        m_titles->hide();
        return;
    }
    playFile(path, m_follow.entry());
}

// Every start of a file goes through here. A non-empty refusal ends it before libvlc sees the
// path, and its text is shown over the video area. The title for the desktop is the first line of
// the entry's description, so "Film\nTeil 2" gives "Film"; without a description it is the file
// name.
void CVlcPlayerPane::playFile(const QString& path, CListData* entry)
{
    if (const QString refused = LocalMedia::refusal(path); !refused.isEmpty()) {
        if (m_control.stopForMissingFile())
            m_tick->start();
        m_message->setText(refused);
        m_message->show();
        enableControls(false);
        m_titles->hide();
        return;
    }
    m_message->hide();
    // winId() creates the native window if there is none yet, so libvlc has its target before the
    // first picture.
    m_control.play(path, entry, uint32_t(m_video->winId()), m_fullScreenMode);
    // What the desktop shows of it, taken now: the entry may go while the file plays.
    m_title = entry && !entry->description.isEmpty() ? entry->description.section(QLatin1Char('\n'), 0, 0).trimmed()
                                                     : QFileInfo(path).fileName();
    m_art = entry ? entry->thumbnailData : QByteArray();
    // Title and art must be set by now, because title() and art() hand out these members.
    notifyChanged();
    m_rate->setText(m_control.rateText());
    // The user's choices for this player's engine stand; libvlc is brought round to them by
    // the volume tick.
    m_volume->blockSignals(true);
    // With signals on, this would run the valueChanged handler, which also unchecks mute. An
    // engine that is muted at volume 80 could then lose its mute before the next lines read it.
    m_volume->setValue(m_control.engine().volume);
    m_volume->blockSignals(false);
    m_mute->blockSignals(true);
    m_mute->setChecked(m_control.engine().muted != 0);
    m_mute->blockSignals(false);
    enableControls(true);
    showPlayIcon(true);
    if (m_fullScreenMode)
        m_fileName->setText(QDir::toNativeSeparators(path));
    else if (m_context.showPath)
        m_context.showPath(QDir::toNativeSeparators(path));
    // libvlc knows the titles only once the medium is open, so filling the box waits for the first
    // tick that reports Playing.
    m_titlesPending = true;
    m_tick->start();
    m_volumeTick->start();
}

// The receivers answer into m_cursor before broadcast() returns: path and entry of the next row,
// and a cursor of 0 when no row follows. With two marked rows, starting the second switches "Alle"
// off at once; the file plays on, and its end takes the plain stop branch in tick().
void CVlcPlayerPane::playNextMarked()
{
    if (m_context.broadcaster)
        m_context.broadcaster->broadcast(Msg::ZELKORA_GET_SELECTED_ITEM, nullptr, &m_cursor);
    if (!m_cursor.path.isEmpty())
        playFile(m_cursor.path, m_cursor.entry);
    if (m_cursor.cursor == 0)
        switchPlayAllOff(); // the row just started is the last one
}

// Signals are blocked, so the toggled() handler does not run and its work on m_playAllOn, the
// tooltip and the desktop is done by hand.
void CVlcPlayerPane::switchPlayAllOff()
{
    m_playAllOn = false;
    notifyChanged();
    m_playAll->blockSignals(true);
    m_playAll->setChecked(false);
    m_playAll->blockSignals(false);
    m_playAll->setToolTip(StringTable::text(429));
}

void CVlcPlayerPane::enableControls(bool on)
{
    for (QWidget* w : std::initializer_list<QWidget*>{m_stop, m_play, m_nextFrame, m_snapshot})
        w->setEnabled(on);
    // Several marked rows load nothing, yet they are what "Alle" and the full-screen player
    // play: those two follow the marking alone.
    const int marked = m_context.list ? m_context.list->markedCount() : 0;
    // A ticked "Alle" stays enabled even if fewer than two rows are marked now, so that it can be
    // switched off. One marked row enables only the full-screen button, three enable both, none
    // disables both unless "Alle" is on.
    m_playAll->setEnabled(marked > 1 || m_playAllOn);
    m_fullScreen->setEnabled(marked != 0);
}

// The timers stop first, so no tick fills the cleared controls again. enableControls() has to
// follow switchPlayAllOff(), because it reads m_playAllOn.
void CVlcPlayerPane::clearPlayer()
{
    m_tick->stop();
    m_volumeTick->stop();
    m_control.clear();
    switchPlayAllOff();
    m_seek->setValue(0);
    m_time->clear();
    m_message->hide();
    m_titles->clear();
    m_titles->hide();
    m_title.clear();
    m_art.clear();
    // The state a new file reports next then counts as a change if it is not 0, and the desktop
    // hears of it.
    m_lastState = 0;
    notifyChanged();
    if (m_fullScreenMode)
        m_fileName->clear();
    showPlayIcon(false);
    enableControls(false);
    m_video->update(); // the black background, not the last picture libvlc drew there
}

void CVlcPlayerPane::showPlayIcon(bool playing)
{
    m_play->setToolTip(playing ? QStringLiteral("Anhalten") : QStringLiteral("Wiedergabe"));
    m_play->setIcon(QIcon::fromTheme(playing ? QStringLiteral("media-playback-pause") : QStringLiteral("media-playback-start")));
}

void CVlcPlayerPane::tick()
{
    // Read before m_control.tick(), because that call may finish the pending stop. Only the pair
    // "pending before, not pending after" tells that the timer can rest.
    const bool stopping = m_control.stopPending();
    const VlcPlayerControl::Tick t = m_control.tick();
    if (stopping) {
        // A missing file: only the pending stop is looked after, then the timer rests.
        if (!m_control.stopPending())
            m_tick->stop();
        return;
    }
    // While the thumb is held, the player must not pull it away from the mouse.
    if (!m_seek->isSliderDown())
        m_seek->setValue(t.seekBar);
    m_time->setText(t.timeText);
    // The desktop is told of changes of state only, not of each of the ten ticks a second.
    if (t.state != m_lastState) {
        m_lastState = t.state;
        notifyChanged();
    }
    if (t.state == CVlcLibrary::Playing && m_titlesPending) {
        fillTitles();
        m_titlesPending = false;
    }
    // The title box follows the player only while closed: an open list is the user's.
    if (m_titles->isVisible() && !m_titles->view()->isVisible() && t.title >= 0 && t.title != m_titles->currentIndex()
        && t.title < m_titles->count()) {
        m_titles->setCurrentIndex(t.title);
        showTitleProperties(t.title);
    }
    if (t.state == kErrorState) {
        // Copied first: stop() and the start of the next row may change the path, and the message
        // needs the file that failed.
        const QString failed = QDir::toNativeSeparators(m_control.path());
        m_control.stop();
        if (m_playAllOn) {
            // "Alle" goes on with the next row and says which one it left out.
            playNextMarked();
            // Shown after playNextMarked(), since playFile() hides the message when it starts a
            // file.
            showMessage(QStringLiteral("„%1“ wurde übersprungen: VLC kennt das Format nicht oder die Datei ist "
                                       "beschädigt.")
                            .arg(failed));
            return;
        }
        // The player stays usable for the next row.
        m_tick->stop();
        showMessage(QStringLiteral("Die Datei „%1“ kann nicht abgespielt werden: VLC kennt ihr Format nicht "
                                   "oder sie ist beschädigt.")
                        .arg(failed));
        enableControls(false);
        showPlayIcon(false);
        return;
    }
    // Only Ended moves on to the next row. After Stop the state is Stopped, so the timer rests
    // although "Alle" may still be ticked.
    if (t.state == CVlcLibrary::Ended && m_playAllOn) {
        playNextMarked();
    } else if (t.state == CVlcLibrary::Ended || t.state == CVlcLibrary::Stopped) {
        // Nothing plays: nothing to follow until Play is pressed again, which starts an ended
        // file anew; the button says so.
        m_tick->stop();
        showPlayIcon(false);
    }
}

// Runs every 50 ms from playFile() on, until correctVolume() returns false because nothing is left
// to correct.
void CVlcPlayerPane::volumeTick()
{
    if (!m_control.correctVolume())
        m_volumeTick->stop();
}

// The index in the box equals the title number, which setTitle() and tick() rely on. The count
// includes title 0, shown as "DVD": a count of 3 gives "DVD", "Titel 1" and "Titel 2". A count of
// 0 or less hides the box.
void CVlcPlayerPane::fillTitles()
{
    m_titles->clear();
    const int n = m_control.titleCount();
    m_titles->addItem(QStringLiteral("DVD"));
    for (int i = 1; i < n; ++i)
        m_titles->addItem(QStringLiteral("Titel %1").arg(i));
    if (n > 0)
        m_titles->setCurrentIndex(std::clamp(m_control.tick().title, 0, m_titles->count() - 1));
    m_titles->setVisible(n > 0);
}

void CVlcPlayerPane::showTitleProperties(int title)
{
    if (!m_follow.entry() || !m_context.broadcaster)
        return;
    CMediaInfoData record;
    CMediaInfoReader::read(m_follow.entry()->effectiveDirectory(), CMediaInfoReader::Full, record, unsigned(title));
    // record is a local variable, so receivers must not keep its address after the broadcast.
    m_context.broadcaster->broadcast(Msg::ZELKORA_PROPERTY_GRIDDATA, m_follow.entry(), &record);
}

// m_follow learns of the entry first, so that loadCurrentEntry() and the title properties work on
// it later. An entry without a path takes the same way as no entry.
void CVlcPlayerPane::startWith(CListData* entry, const QString& path)
{
    m_follow.setEntry(entry);
    if (entry && !path.isEmpty()) {
        playFile(path, entry);
        return;
    }
    // Several rows marked: all of them, from the first.
    m_playAll->setEnabled(true);
    // Starts playback through the toggled() handler, which runs only if the box was off before.
    m_playAll->setChecked(true);
}

// An empty path means that nothing has been loaded yet, so the current entry is started; otherwise
// the loaded file is paused or resumed.
void CVlcPlayerPane::playPause()
{
    if (m_control.path().isEmpty())
        loadCurrentEntry();
    else
        togglePlayKey();
}

// The check matters because playPause() would pause a file that already plays.
void CVlcPlayerPane::play()
{
    if (status() != Status::Playing)
        playPause();
}

void CVlcPlayerPane::pause()
{
    if (status() == Status::Playing)
        togglePlayKey();
}

// Goes through the button so that icon, title box and enabled state follow. After a stop the
// button is disabled, so a second call does nothing.
void CVlcPlayerPane::stopPlaying()
{
    if (m_stop->isEnabled())
        m_stop->click();
}

// Does nothing on the last marked row, because "Alle" is already off by then.
void CVlcPlayerPane::next()
{
    if (m_playAllOn)
        playNextMarked();
}

// Asks for the row before by setting back in the shared cursor. m_cursor.cursor is not looked at,
// so "Alle" stays on here.
void CVlcPlayerPane::previous()
{
    if (!m_playAllOn || !m_context.broadcaster)
        return;
    m_cursor.back = true;
    m_context.broadcaster->broadcast(Msg::ZELKORA_GET_SELECTED_ITEM, nullptr, &m_cursor);
    if (m_cursor.entry)
        playFile(m_cursor.path, m_cursor.entry);
}

// Going back 10 s from second 4 ends at 0. The upper end is not limited here.
void CVlcPlayerPane::seekMicroseconds(qint64 offset)
{
    setPositionMicroseconds(std::max<qint64>(0, positionMicroseconds() + offset));
}

// Milliseconds are what a request carries, so 1999999 microseconds become 1999 ms. onBroadcast()
// is called directly, so other receivers do not see the request.
void CVlcPlayerPane::setPositionMicroseconds(qint64 position)
{
    // As the scene editor moves it, so that the seek bar and time follow.
    PositionRequest request{PositionRequest::Set, position / 1000};
    BroadcastRecord record{nullptr, &request};
    onBroadcast(Msg::ZELKORA_GET_SET_POSITION, record);
}

MediaControls::Status CVlcPlayerPane::status() const
{
    switch (m_control.state()) {
    case CVlcLibrary::Playing: return Status::Playing;
    case CVlcLibrary::Paused: return Status::Paused;
    // Ended counts as Stopped too, so play() on a finished file passes its check and toggles it.
    default: return Status::Stopped;
    }
}

qint64 CVlcPlayerPane::positionMicroseconds() const
{
    // A report only reads the engine's time.
    PositionRequest request;
    const_cast<VlcPlayerControl&>(m_control).answer(request);
    // A negative time, as libvlc reports without a medium, becomes 0.
    return std::max<qint64>(0, request.positionMs) * 1000;
}

qint64 CVlcPlayerPane::lengthMicroseconds() const { return std::max<qint64>(0, m_control.length()) * 1000; }

void CVlcPlayerPane::togglePlayKey()
{
    if (m_control.togglePlay())
        m_tick->start();
}

// Path and entry are fetched before the stop. The tick rests while the dialog runs its own event
// loop; started again afterwards, it notices the Stopped state, updates button and desktop and
// rests once more.
void CVlcPlayerPane::openFullScreen()
{
    m_tick->stop();
    const QString path = m_control.path();
    CListData* entry = m_follow.entry();
    m_stop->click(); // the docked player stays stopped
    CDlgVlcPlayerVollbild dlg(m_context, entry, path, window());
    Prompt::exec(dlg);
    m_tick->start();
}

void CVlcPlayerPane::showMessage(const QString& text)
{
    m_message->setText(text);
    // The label is in no layout, so it gets the size of the video area by hand.
    m_message->resize(m_video->size());
    m_message->show();
}

QString CVlcPlayerPane::timeText() const { return m_time->text(); }
// isVisible() is also false while the pane itself is hidden, so the text is empty then even if a
// message is set.
QString CVlcPlayerPane::messageText() const { return m_message->isVisible() ? m_message->text() : QString(); }

QToolButton* CVlcPlayerPane::button(const char* name) const
{
    return findChild<QToolButton*>(QString::fromLatin1(name));
}

} // namespace zelkora
