#pragma once

#include "widgets/MediaControls.h"

#include <QDBusConnection>
#include <QObject>
#include <QTemporaryFile>
#include <QVariantMap>
#include <memory>

namespace zelkora {

// A player on the desktop's session bus as the standard interface for media players (MPRIS 2)
// describes it, so that the keyboard's media keys and the player panels of GNOME and KDE
// control it: the root object (identity, raise) and the player (play, pause, stop, next, seek,
// position, what is played and its thumbnail as art). Each player has a connection and a bus
// name of its own ("org.mpris.MediaPlayer2.zelkora.NAME", with ".instancePID" when another
// Zelkora holds it). Without a session bus nothing is offered and nothing fails.
class MprisService : public QObject
{
    Q_OBJECT
public:
    MprisService(MediaControls& controls, const QString& name, const QString& identity, QObject* parent = nullptr);
    ~MprisService() override;

    bool isRegistered() const { return m_registered; }
    const QString& busName() const { return m_busName; }

    MediaControls& controls() const { return m_controls; }
    QString identity() const { return m_identity; }
    QString statusText() const;
    QVariantMap metadata();

    // The player's state changed: the desktop is told what differs.
    void announce();

private:
    MediaControls& m_controls;
    QString m_identity;
    QString m_connectionName;
    QString m_busName;
    bool m_registered = false;
    QVariantMap m_announced;
    std::unique_ptr<QTemporaryFile> m_art;
    QByteArray m_artBytes;
};

} // namespace zelkora
