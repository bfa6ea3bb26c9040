/*
 * Sends Inhibit and UnInhibit calls over the session bus, with the cookie returned by Inhibit as
 * the only state: non-zero means active.
 */
#include "ScreenSaverInhibitor.h"

#include <QDBusConnection>
#include <QDBusMessage>

namespace zelkora {

namespace {

QDBusMessage screenSaverCall(const QString& method)
{
    return QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.ScreenSaver"),
                                          QStringLiteral("/org/freedesktop/ScreenSaver"),
                                          QStringLiteral("org.freedesktop.ScreenSaver"), method);
}

} // namespace

void ScreenSaverInhibitor::setActive(bool active)
{
    if (active == isActive())
        return;
    if (active) {
        QDBusMessage call = screenSaverCall(QStringLiteral("Inhibit"));
        call << QStringLiteral("Zelkora") << QStringLiteral("Bildschirmschoner verhindern");
        // Waits at most two seconds for the cookie. An error reply leaves it at 0, so isActive()
        // stays false and the next setActive(true) asks again.
        const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 2000);
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
            m_cookie = reply.arguments().first().toUInt();
    } else {
        QDBusMessage call = screenSaverCall(QStringLiteral("UnInhibit"));
        call << m_cookie;
        // No answer is needed, so the destructor does not wait here.
        QDBusConnection::sessionBus().call(call, QDBus::NoBlock);
        m_cookie = 0;
    }
}

} // namespace zelkora
