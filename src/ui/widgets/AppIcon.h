#pragma once

#include <QIcon>

namespace zelkora {

// The program's picture: a strip of film on a catalogue card, drawn rather than loaded, so
// that it needs no image plugin.
class AppIcon
{
public:
    static QPixmap pixmap(int size);
    static QIcon icon();
};

} // namespace zelkora
