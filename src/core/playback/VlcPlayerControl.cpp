#include "LocalMedia.h"
#include "VlcPlayerControl.h"

#include "CVlcEngine.h"
#include "CVlcLibrary.h"
#include "model/PositionRequest.h"
#include "media/CMediaInfoReader.h"
#include "model/CListData.h"

#include <QCoreApplication>
#include <cstdio>

namespace zelkora {

namespace {

QString hms(int64_t ms)
{
    const int64_t s = ms / 1000;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", int((s / 3600) % 24), int((s / 60) % 60), int(s % 60));
    return QString::fromLatin1(buffer);
}

} // namespace

QString VlcPlayerControl::timeText(int64_t currentMs, int64_t lengthMs)
{
    return hms(currentMs) + QLatin1Char('/') + hms(lengthMs);
}

void VlcPlayerControl::play(const QString& path, CListData* entry, uint32_t videoWindow, bool fullScreen)
{
    m_stopWaits = 0; // a new file replaces a stop still pending
    m_volumeTries = 0;
    if (!m_engine.isComplete() || !LocalMedia::refusal(path).isEmpty())
        return;
    const auto& fn = m_engine.library()->fn();
    m_path = path;
    fn.media_player_stop(m_engine.player());
    m_engine.videoWindow = videoWindow;
    // Setting a window also resets libvlc's choice of video output: without a window (no
    // display) the dummy output of the instance arguments must stay.
    if (videoWindow != 0)
        fn.media_player_set_xwindow(m_engine.player(), videoWindow);
    fn.set_fullscreen(m_engine.player(), fullScreen ? 1 : 0);
    m_engine.loadMedia(path);
    applyRate(fn.media_player_get_rate(m_engine.player()));
    // The user's choice wins over what libvlc reports; timer 102 brings libvlc round to it.
    fn.audio_get_volume(m_engine.player());
    fn.audio_get_mute(m_engine.player());
    fn.media_player_play(m_engine.player());
    m_length = 0;
    m_current = 0;
    if (entry && entry->mediaInfo) {
        m_length = entry->mediaInfo->duration;
    } else if (entry) {
        // Only read: playing never changes the catalogue (an entry without properties keeps
        // none until the user has them read).
        CMediaInfoData record;
        CMediaInfoReader::read(path, CMediaInfoReader::DurationOnly, record, 0);
        m_length = record.duration;
    }
}

bool VlcPlayerControl::stopForMissingFile()
{
    m_stopWaits = 0;
    if (!m_engine.isComplete())
        return false;
    const auto& fn = m_engine.library()->fn();
    if (fn.media_player_get_state(m_engine.player()) == CVlcLibrary::Playing) {
        // libvlc stops cleanly from a pause; the timer looks until it has paused.
        fn.media_player_set_pause(m_engine.player(), 1);
        m_stopWaits = 100;
        return true;
    }
    fn.media_player_stop(m_engine.player());
    return false;
}

bool VlcPlayerControl::togglePlay()
{
    if (!m_engine.isComplete())
        return false;
    const auto& fn = m_engine.library()->fn();
    if (fn.media_player_get_state(m_engine.player()) == CVlcLibrary::Playing) {
        fn.media_player_set_pause(m_engine.player(), 1);
        return false;
    }
    if (!restartIfEnded())
        fn.media_player_play(m_engine.player());
    return true;
}

bool VlcPlayerControl::restartIfEnded()
{
    const auto& fn = m_engine.library()->fn();
    if (fn.media_player_get_state(m_engine.player()) != CVlcLibrary::Ended)
        return false;
    fn.media_player_stop(m_engine.player());
    fn.media_player_play(m_engine.player());
    return true;
}

void VlcPlayerControl::clear()
{
    stop();
    m_path.clear();
    m_length = -1;
    m_current = 0;
    m_pendingPosition = -1.0f;
    m_pendingTitle = -1;
}

void VlcPlayerControl::stop()
{
    m_stopWaits = 0;
    if (m_engine.isComplete())
        m_engine.library()->fn().media_player_stop(m_engine.player());
}

void VlcPlayerControl::setMuted(bool muted)
{
    m_engine.muted = muted ? 1 : 0;
    if (m_engine.isComplete())
        m_engine.library()->fn().audio_set_mute(m_engine.player(), m_engine.muted);
}

void VlcPlayerControl::setVolume(int volume)
{
    m_engine.volume = std::clamp(volume, 0, 200);
    if (m_engine.isComplete())
        m_engine.library()->fn().audio_set_volume(m_engine.player(), m_engine.volume);
    setMuted(false);
}

void VlcPlayerControl::seekTo(int seekBar)
{
    if (m_length <= 0 || !m_engine.isComplete())
        return;
    const float position = float(seekBar) / kSeekScale / 100.0f;
    if (restartIfEnded())
        m_pendingPosition = position; // libvlc takes a place only once it plays again
    else
        m_engine.library()->fn().media_player_set_position(m_engine.player(), position);
}

void VlcPlayerControl::applyRate(float rate)
{
    if (rate > 0.9f && rate < 1.1f) {
        m_rateText.clear();
        rate = 1.0f;
    } else {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%0.2f", double(rate));
        m_rateText = QString::fromLatin1(buffer).replace(QLatin1Char('.'), QLatin1Char(','));
    }
    if (m_engine.isComplete())
        m_engine.library()->fn().media_player_set_rate(m_engine.player(), rate);
}

void VlcPlayerControl::faster()
{
    if (m_engine.isComplete())
        applyRate(m_engine.library()->fn().media_player_get_rate(m_engine.player()) * 2.0f);
}

void VlcPlayerControl::slower()
{
    if (m_engine.isComplete())
        applyRate(m_engine.library()->fn().media_player_get_rate(m_engine.player()) * 0.5f);
}

void VlcPlayerControl::nextFrame()
{
    if (m_engine.isComplete())
        m_engine.library()->fn().media_player_next_frame(m_engine.player());
}

void VlcPlayerControl::answer(PositionRequest& request)
{
    if (!m_engine.isComplete())
        return;
    const auto& fn = m_engine.library()->fn();
    if (request.mode == PositionRequest::Report) {
        const float p = fn.media_player_get_position(m_engine.player());
        request.positionMs = p == -1.0f ? -1 : (m_length > 0 ? int64_t(float(m_length) * p) : 0);
        return;
    }
    if (m_length > 0) {
        const float fraction = float(request.positionMs) / float(m_length);
        fn.media_player_set_position(m_engine.player(), fraction);
        m_current = int64_t(float(m_length) * fraction);
    }
}

VlcPlayerControl::Tick VlcPlayerControl::tick()
{
    Tick t;
    if (!m_engine.isComplete())
        return t;
    const auto& fn = m_engine.library()->fn();
    if (m_stopWaits > 0 && (fn.media_player_get_state(m_engine.player()) != CVlcLibrary::Playing || --m_stopWaits == 0)) {
        m_stopWaits = 0;
        fn.media_player_stop(m_engine.player());
    }
    t.state = fn.media_player_get_state(m_engine.player());
    if (t.state == CVlcLibrary::Playing && m_pendingTitle >= 0) {
        fn.media_player_set_title(m_engine.player(), m_pendingTitle);
        m_pendingTitle = -1;
    }
    if (t.state == CVlcLibrary::Playing && m_pendingPosition >= 0) {
        fn.media_player_set_position(m_engine.player(), m_pendingPosition);
        m_pendingPosition = -1.0f;
    }
    // libvlc knows the length of what really plays (a DVD title has its own); the entry's
    // record stands until then.
    const int64_t playing = fn.media_player_get_length(m_engine.player());
    if (playing > 0 && m_length >= 0)
        m_length = playing;
    t.seekBar = int(float(kSeekScale) * fn.media_player_get_position(m_engine.player()) * 100.0f);
    m_current = fn.media_player_get_time(m_engine.player());
    if (m_length > 0 && t.state == CVlcLibrary::Ended)
        m_current = m_length;
    if (t.state == CVlcLibrary::Ended)
        t.seekBar = 100 * kSeekScale; // libvlc stops a little short of the last frame's end
    t.timeText = timeText(m_current, std::max<int64_t>(m_length, 0));
    t.title = fn.media_player_get_title(m_engine.player());
    return t;
}

bool VlcPlayerControl::correctVolume()
{
    if (!m_engine.isComplete())
        return false;
    const auto& fn = m_engine.library()->fn();
    // A player that has ended or stopped has no sound output to answer: there is nothing to
    // correct until the next file plays (which starts the correction again). A few seconds of
    // tries are enough for one that never answers (no sound device).
    const int state = fn.media_player_get_state(m_engine.player());
    if (state >= CVlcLibrary::Stopped || ++m_volumeTries > kVolumeTries)
        return false;
    const int volume = fn.audio_get_volume(m_engine.player());
    const int muted = fn.audio_get_mute(m_engine.player()) != 0 ? 1 : 0;
    if (volume != m_engine.volume) {
        fn.audio_set_volume(m_engine.player(), m_engine.volume);
        return true;
    }
    if (muted != m_engine.muted) {
        fn.audio_set_mute(m_engine.player(), m_engine.muted);
        return true;
    }
    return false;
}

int VlcPlayerControl::titleCount() const
{
    return m_engine.isComplete() ? m_engine.library()->fn().media_player_get_title_count(m_engine.player()) : 0;
}

void VlcPlayerControl::setTitle(int title)
{
    if (!m_engine.isComplete())
        return;
    if (restartIfEnded())
        m_pendingTitle = title;
    else
        m_engine.library()->fn().media_player_set_title(m_engine.player(), title);
}

int VlcPlayerControl::state() const
{
    return m_engine.isComplete() ? m_engine.library()->fn().media_player_get_state(m_engine.player()) : 0;
}

} // namespace zelkora
