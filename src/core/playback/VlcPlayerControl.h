#pragma once

#include <QString>
#include <cstdint>

namespace zelkora {

class CListData;
class CVlcEngine;
struct PositionRequest;

// What the embedded player does with libvlc, without its widgets: starting a file, the buttons,
// the rate rule, seeking, the scene editor's position requests and the two polling ticks. The
// pane shows what this reports. Everything runs on the window's thread.
class VlcPlayerControl
{
public:
    static constexpr int kSeekScale = 10; // the seek bar runs 0..1000

    explicit VlcPlayerControl(CVlcEngine& engine) : m_engine(engine) {}

    // Stops what plays, hands libvlc the video window and the file, applies the rate rule, the
    // user's volume and mute, and plays. The length comes from the entry's record; an entry
    // without one gets a record with the play time alone.
    void play(const QString& path, CListData* entry, uint32_t videoWindow, bool fullScreen = false);
    // The file is missing: pause, and stop once libvlc has stopped playing (looked at by tick(),
    // at most 100 ticks). Answers whether the stop is still pending (the timer must run on).
    bool stopForMissingFile();
    bool stopPending() const { return m_stopWaits > 0; }
    // Pause when playing, else play; a file that has ended starts again (libvlc plays an ended
    // player only after a stop). Answers whether it now plays.
    bool togglePlay();
    void stop();
    void setMuted(bool muted);
    // 0..200; moving the volume unmutes.
    void setVolume(int volume);
    // After the end the file starts again at that place.
    void seekTo(int seekBar);
    // The rate rule: close to 1 becomes exactly 1 (and no rate text), anything else is kept.
    void applyRate(float rate);
    void faster();
    void slower();
    void nextFrame();
    QString rateText() const { return m_rateText; }

    // The position request of the scene editor: report (-1 without a position, 0 without a
    // length) or move to it.
    void answer(PositionRequest& request);

    // Timer 101: the seek bar position, the time text, and the state. The length is libvlc's
    // once it knows it (a DVD title's own), else the entry's; a place or a title chosen after
    // the end is applied here once the restarted file plays.
    struct Tick
    {
        int seekBar = 0;
        QString timeText;
        int state = 0;
        int title = -1;
    };
    Tick tick();

    // Timer 102: one correction of libvlc's volume or mute towards the user's choice; false
    // once libvlc reports that choice (the timer then stops).
    bool correctVolume();

    int titleCount() const;
    // After the end the file starts again with that title.
    void setTitle(int title);
    int state() const;
    // Back to nothing: stopped, no file, no length (a new or another project).
    void clear();
    CVlcEngine& engine() const { return m_engine; }
    int64_t length() const { return m_length; }
    QString path() const { return m_path; }

    // "hh:mm:ss/hh:mm:ss", hours modulo 24.
    static QString timeText(int64_t currentMs, int64_t lengthMs);

private:
    // A player that has ended is stopped and played again; true when it was.
    bool restartIfEnded();

    CVlcEngine& m_engine;
    float m_pendingPosition = -1.0f;
    int m_pendingTitle = -1;
    QString m_path;
    int64_t m_length = -1;
    int64_t m_current = 0;
    QString m_rateText;
    int m_stopWaits = 0;
    int m_volumeTries = 0;
    static constexpr int kVolumeTries = 100; // at 50 ms: five seconds
};

} // namespace zelkora
