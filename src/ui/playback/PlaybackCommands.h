#pragma once

namespace zelkora {

struct CommandArea;
class VlcRuntime;

// "Dateiname anzeigen" and "Optionen für Dateiname" (panel "VLC Player"): both change libvlc's
// instance arguments, so both make the engines again; enabled only when libvlc is loaded.
class PlaybackCommands
{
public:
    static void add(const CommandArea& area, VlcRuntime& vlc);
};

} // namespace zelkora
