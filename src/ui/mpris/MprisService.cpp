/*
 * Puts one player on the session bus and keeps the desktop informed of its state. The constructor
 * attaches the adaptors, opens a private connection, claims a bus name and exports the object;
 * from then on each change of the controls runs announce(), which sends what differs from the last
 * announcement. The connection is found again by its name wherever it is needed. The destructor
 * undoes these steps.
 */
#include "MprisService.h"

#include "MprisAdaptors.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDir>
#include <QUrl>

namespace zelkora {

namespace {

const QString kPath = QStringLiteral("/org/mpris/MediaPlayer2");
// The same text is compared in MprisPlayerAdaptor::SetPosition(), so both must change together.
const QString kTrack = QStringLiteral("/org/zelkora/titel");

} // namespace

MprisService::MprisService(MediaControls& controls, const QString& name, const QString& identity, QObject* parent)
    : QObject(parent), m_controls(controls), m_identity(identity),
      m_connectionName(QStringLiteral("zelkora-mpris-%1").arg(name))
{
    // The adaptors must exist before registerObject(), which exports those attached to this
    // object. As children they are deleted with it.
    new MprisRootAdaptor(this);
    new MprisPlayerAdaptor(this);
    // A connection of its own: each player is its own object at the path the interface names.
    QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, m_connectionName);
    if (!bus.isConnected())
        return;
    const QString wanted = QStringLiteral("org.mpris.MediaPlayer2.zelkora.%1").arg(name);
    // For the name "video" and process 4711 this tries "org.mpris.MediaPlayer2.zelkora.video" and
    // then the same with ".instance4711".
    for (const QString& candidate :
         {wanted, wanted + QStringLiteral(".instance%1").arg(QCoreApplication::applicationPid())}) {
        if (bus.registerService(candidate)) {
            m_busName = candidate;
            break;
        }
    }
    // Without a bus name the object is not exported, and announce() returns early.
    m_registered = !m_busName.isEmpty() && bus.registerObject(kPath, this, QDBusConnection::ExportAdaptors);
    m_controls.changed = [this] { announce(); };
}

MprisService::~MprisService()
{
    // The callback holds this object's address and the controls live on, so it is cleared first.
    m_controls.changed = nullptr;
    QDBusConnection bus(m_connectionName);
    if (m_registered) {
        bus.unregisterObject(kPath);
        bus.unregisterService(m_busName);
    }
    QDBusConnection::disconnectFromBus(m_connectionName);
}

QString MprisService::statusText() const
{
    switch (m_controls.status()) {
    case MediaControls::Status::Playing: return QStringLiteral("Playing");
    case MediaControls::Status::Paused: return QStringLiteral("Paused");
    case MediaControls::Status::Stopped: break;
    }
    return QStringLiteral("Stopped");
}

QVariantMap MprisService::metadata()
{
    QVariantMap map;
    const QString title = m_controls.title();
    // Nothing is loaded: an empty map, without a track id.
    if (title.isEmpty())
        return map;
    map.insert(QStringLiteral("mpris:trackid"), QVariant::fromValue(QDBusObjectPath(kTrack)));
    map.insert(QStringLiteral("xesam:title"), title);
    if (const qint64 length = m_controls.lengthMicroseconds(); length > 0)
        map.insert(QStringLiteral("mpris:length"), length);
    // The thumbnail as a file the panel can read: one private file, rewritten when it changes.
    const QByteArray art = m_controls.art();
    if (!art.isEmpty()) {
        if (!m_art) {
            m_art = std::make_unique<QTemporaryFile>(QDir::temp().filePath(QStringLiteral("zelkora-bild-XXXXXX.jpg")));
            m_art->open();
        }
        if (art != m_artBytes && m_art->isOpen()) {
            // Cutting the file first keeps a smaller picture from leaving the tail of a larger
            // one. Resizing does not move the write position, hence the seek.
            m_art->resize(0);
            m_art->seek(0);
            m_art->write(art);
            // Another process reads the file by its name, so the bytes may not stay in the buffer.
            m_art->flush();
            m_artBytes = art;
        }
        map.insert(QStringLiteral("mpris:artUrl"), QUrl::fromLocalFile(m_art->fileName()).toString());
    }
    return map;
}

void MprisService::announce()
{
    if (!m_registered)
        return;
    QVariantMap now{{QStringLiteral("PlaybackStatus"), statusText()},
                    {QStringLiteral("Metadata"), metadata()},
                    {QStringLiteral("CanPlay"), !m_controls.title().isEmpty()},
                    {QStringLiteral("CanPause"), !m_controls.title().isEmpty()},
                    {QStringLiteral("CanSeek"), m_controls.lengthMicroseconds() > 0},
                    {QStringLiteral("CanGoNext"), m_controls.canGoNext()},
                    {QStringLiteral("CanGoPrevious"), m_controls.canGoPrevious()}};
    QVariantMap changedValues;
    for (auto it = now.cbegin(); it != now.cend(); ++it) {
        // A key not announced before yields an invalid QVariant, so the first call reports all of
        // them.
        if (m_announced.value(it.key()) != it.value())
            changedValues.insert(it.key(), it.value());
    }
    if (changedValues.isEmpty())
        return;
    m_announced = now;
    QDBusMessage signal = QDBusMessage::createSignal(kPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                     QStringLiteral("PropertiesChanged"));
    // The signal carries the interface, the changed values and a list of invalidated names, which
    // stays empty as the values are sent along.
    signal << QStringLiteral("org.mpris.MediaPlayer2.Player") << changedValues << QStringList();
    QDBusConnection(m_connectionName).send(signal);
}

} // namespace zelkora
