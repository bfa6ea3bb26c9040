#pragma once

#include <QObject>

namespace zelkora {

// Keeps the screen saver and the screens' power saving from starting while switched on, through
// the desktop's org.freedesktop.ScreenSaver interface. Without that service nothing happens.
class ScreenSaverInhibitor : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~ScreenSaverInhibitor() override { setActive(false); }

    void setActive(bool active);
    bool isActive() const { return m_cookie != 0; }

private:
    uint m_cookie = 0;
};

} // namespace zelkora
