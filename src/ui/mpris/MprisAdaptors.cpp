/*
 * Passes D-Bus calls and property reads on to the service and its media controls; the adaptors
 * hold no playback state of their own. Both methods that move the position also emit Seeked.
 */
#include "MprisAdaptors.h"

#include "MprisService.h"

namespace zelkora {

namespace {

// Must equal the track id that MprisService::metadata() publishes, or SetPosition would ignore
// every request.
const QString kTrack = QStringLiteral("/org/zelkora/titel");

} // namespace

MprisRootAdaptor::MprisRootAdaptor(MprisService* service) : QDBusAbstractAdaptor(service), m_service(service) {}

QString MprisRootAdaptor::identity() const { return m_service->identity(); }

MprisPlayerAdaptor::MprisPlayerAdaptor(MprisService* service) : QDBusAbstractAdaptor(service), m_service(service) {}

QString MprisPlayerAdaptor::playbackStatus() const { return m_service->statusText(); }

// Not a plain read: the service may rewrite the thumbnail file on the way.
QVariantMap MprisPlayerAdaptor::metadata() const { return m_service->metadata(); }

qlonglong MprisPlayerAdaptor::position() const { return m_service->controls().positionMicroseconds(); }

bool MprisPlayerAdaptor::canGoNext() const { return m_service->controls().canGoNext(); }

// An empty title stands for nothing to play.
bool MprisPlayerAdaptor::canPlay() const { return !m_service->controls().title().isEmpty(); }

bool MprisPlayerAdaptor::canSeek() const { return m_service->controls().lengthMicroseconds() > 0; }

bool MprisPlayerAdaptor::canGoPrevious() const { return m_service->controls().canGoPrevious(); }

void MprisPlayerAdaptor::Next() { m_service->controls().next(); }

void MprisPlayerAdaptor::Previous() { m_service->controls().previous(); }

void MprisPlayerAdaptor::Pause() { m_service->controls().pause(); }

void MprisPlayerAdaptor::PlayPause() { m_service->controls().playPause(); }

void MprisPlayerAdaptor::Stop() { m_service->controls().stopPlaying(); }

void MprisPlayerAdaptor::Play() { m_service->controls().play(); }

// The offset is relative. The position is read back afterwards, so clients hear where the player
// really landed.
void MprisPlayerAdaptor::Seek(qlonglong offset)
{
    m_service->controls().seekMicroseconds(offset);
    Q_EMIT Seeked(m_service->controls().positionMicroseconds());
}

// Absolute, from 0 up to and including the length: with a length of 5000000, 5000001 is dropped
// without a Seeked signal.
void MprisPlayerAdaptor::SetPosition(const QDBusObjectPath& track, qlonglong position)
{
    // A position for another track than the one played is ignored, as the interface says.
    if (track.path() != kTrack || position < 0 || position > m_service->controls().lengthMicroseconds())
        return;
    m_service->controls().setPositionMicroseconds(position);
    Q_EMIT Seeked(m_service->controls().positionMicroseconds());
}

} // namespace zelkora
