#pragma once

namespace zelkora {

struct CommandArea;

// "Geodaten anzeigen" (the map window) and "GPX Dateiausgabe".
class GeodataCommands
{
public:
    static void add(const CommandArea& area);
};

} // namespace zelkora
