#pragma once

#include "model/BroadcastReceiver.h"
#include "playback/FollowedEntry.h"
#include "playback/PlaylistCursor.h"
#include "playback/VlcPlayerControl.h"
#include "widgets/MediaControls.h"
#include "widgets/PaneContext.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QSlider;
class QTimer;
class QToolButton;

namespace zelkora {

class CListData;

// "VLC Player": plays the marked entry inside the main window with libvlc drawing into a native
// child window, with a seek bar, time, play/pause, stop, mute, volume, next frame, rate, "play
// all marked rows" and the titles of a DVD. It follows the list while it is visible.
class MprisService;

class CVlcPlayerPane : public QWidget, public BroadcastReceiver, public MediaControls
{
    Q_OBJECT
public:
    // fullScreen: the player of the full-screen window, with its own engine, a close button and
    // the file name in place of the full-screen button.
    CVlcPlayerPane(const PaneContext& context, bool fullScreen = false, QWidget* parent = nullptr);
    ~CVlcPlayerPane() override;

    // No widget (and so no pane) without libvlc or without a complete engine.
    static PaneContent create(const PaneContext& context, QDockWidget* dock);

    int onBroadcast(Msg msg, BroadcastRecord& record) override;
    void setPaneVisible(bool visible);

    // Plays the current entry's file, or stops when it is missing.
    void loadCurrentEntry();
    VlcPlayerControl& control() { return m_control; }
    QWidget* videoArea() const { return m_video; }
    QString timeText() const;
    QString messageText() const;
    QToolButton* button(const char* name) const;
    QCheckBox* playAllBox() const { return m_playAll; }
    QComboBox* titleBox() const { return m_titles; }
    // Full screen: the entry handed over, or all marked rows from the first when there is none.
    void startWith(CListData* entry, const QString& path);
    // The control strip (the full-screen player hides it while the mouse rests).
    QWidget* strip() const { return m_strip; }
    // Space: play or pause, without touching the button's picture.
    void togglePlayKey();
    // One tick of each timer at once (the timers call these).
    void tick();
    void volumeTick();

    // The controls the desktop's media keys and panels reach (MPRIS; the pane in the window
    // only): next is the next marked row while "Alle" plays.
    void playPause() override;
    void play() override;
    void pause() override;
    void stopPlaying() override;
    bool canGoNext() const override { return m_playAllOn; }
    void next() override;
    bool canGoPrevious() const override { return m_playAllOn; }
    void previous() override;
    void seekMicroseconds(qint64 offset) override;
    void setPositionMicroseconds(qint64 position) override;
    Status status() const override;
    qint64 positionMicroseconds() const override;
    qint64 lengthMicroseconds() const override;
    QString title() const override { return m_title; }
    QByteArray art() const override { return m_art; }
    MprisService* mpris() const { return m_mpris; }

Q_SIGNALS:
    void closeRequested();

private:
    void openFullScreen();
    void playFile(const QString& path, CListData* entry);
    void playNextMarked();
    void enableControls(bool on);
    // Stopped, no file, no time, no titles: after "Neu" or "Öffnen".
    void clearPlayer();
    // "Alle" off, without starting anything.
    void switchPlayAllOff();
    void showMessage(const QString& text);
    void fillTitles();
    void showTitleProperties(int title);
    void showPlayIcon(bool playing);

    PaneContext m_context;
    bool m_fullScreenMode;
    VlcPlayerControl m_control;
    FollowedEntry m_follow;
    bool m_titlesPending = true;
    bool m_playAllOn = false;
    PlaylistCursor m_cursor;
    QWidget* m_video;
    QWidget* m_strip;
    QToolButton* m_close;
    QLabel* m_fileName;
    QLabel* m_message;
    QSlider* m_seek;
    QLabel* m_time;
    QToolButton* m_play;
    QToolButton* m_stop;
    QToolButton* m_mute;
    QSlider* m_volume;
    QToolButton* m_fullScreen;
    QToolButton* m_snapshot;
    QToolButton* m_nextFrame;
    QToolButton* m_faster;
    QToolButton* m_slower;
    QLabel* m_rate;
    QCheckBox* m_playAll;
    QComboBox* m_titles;
    QTimer* m_tick;
    QTimer* m_volumeTick;
    MprisService* m_mpris = nullptr;
    int m_lastState = 0;
    QString m_title;  // of what plays, for the desktop
    QByteArray m_art;
};

} // namespace zelkora
