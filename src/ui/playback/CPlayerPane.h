#pragma once

#include "model/BroadcastReceiver.h"
#include "playback/FollowedEntry.h"
#include "platform/PlainNameLinks.h"
#include "widgets/MediaControls.h"
#include "widgets/PaneContext.h"

#include <QWidget>

class QAudioOutput;
class QLabel;
class QMediaPlayer;
class QSlider;
class QToolButton;
class QVideoWidget;

namespace zelkora {

class CListData;

// "Medienplayer": the marked entry played with Qt Multimedia (GStreamer), with a strip of its
// own: play/pause, stop, seek bar and time, mute and volume, full screen and snapshot, the same
// commands in the context menu and on the keyboard (space, left/right 5 s, up/down volume, F,
// Escape). It follows the list while it is visible and answers the scene editor's position
// requests. A file it cannot play is explained in the pane, with the packages that add formats.
class MprisService;

class CPlayerPane : public QWidget, public BroadcastReceiver, public MediaControls
{
    Q_OBJECT
public:
    explicit CPlayerPane(const PaneContext& context, QWidget* parent = nullptr);
    ~CPlayerPane() override;

    static PaneContent create(const PaneContext& context, QDockWidget* dock);

    int onBroadcast(Msg msg, BroadcastRecord& record) override;
    void setPaneVisible(bool visible);
    // Plays the current entry's file; a missing file (or no entry) closes the media.
    void loadCurrentEntry();

    QMediaPlayer* player() const { return m_player; }
    QAudioOutput* audio() const { return m_audio; }
    QVideoWidget* video() const { return m_video; }
    // The German explanation shown over the picture, empty while all is well.
    QString messageText() const;
    QString timeText() const;
    QToolButton* button(const char* name) const;

    void togglePlay();
    void stop();
    void seekBy(qint64 ms);
    void changeVolume(int percent);
    void setFullScreen(bool on);
    void snapshot();

    // The controls the desktop's media keys and panels reach (MPRIS).
    void playPause() override { togglePlay(); }
    void play() override;
    void pause() override;
    void stopPlaying() override { stop(); }
    void seekMicroseconds(qint64 offset) override { seekBy(offset / 1000); }
    void setPositionMicroseconds(qint64 position) override;
    Status status() const override;
    qint64 positionMicroseconds() const override;
    qint64 lengthMicroseconds() const override;
    QString title() const override;
    QByteArray art() const override;
    MprisService* mpris() const { return m_mpris; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool handleKey(QKeyEvent* event);
    void showMessage(const QString& text);
    void updateTime();
    void updatePlayIcon();

    PaneContext m_context;
    FollowedEntry m_follow;
    PlainNameLinks m_links{QStringLiteral("zelkora-player-XXXXXX")};
    QMediaPlayer* m_player;
    QAudioOutput* m_audio;
    QVideoWidget* m_video;
    QLabel* m_message;
    QSlider* m_seek;
    QLabel* m_time;
    QSlider* m_volume;
    MprisService* m_mpris = nullptr;
};

} // namespace zelkora
