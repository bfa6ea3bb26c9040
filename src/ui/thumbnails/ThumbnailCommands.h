#pragma once

#include <QSize>
#include <functional>

namespace zelkora {

struct CommandArea;
class VlcRuntime;

// Bearbeiten › Miniaturfenster: the size slider (821, setting "Slider_ThumbnailSize": five
// sizes of 80 x 45) and "Miniaturbilder bilden/aktualisieren" (820), a modeless run over the
// marked rows while the window stays usable.
class ThumbnailCommands
{
public:
    // applySize hands a new size to the thumbnail pane, when there is one.
    static void add(const CommandArea& area, VlcRuntime& vlc, std::function<void(QSize)> applySize);
    // The size the slider stands at.
    static QSize size(const CommandArea& area);
};

} // namespace zelkora
