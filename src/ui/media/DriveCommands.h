#pragma once

namespace zelkora {

struct CommandArea;

// The drives: "Laufwerke aktualisieren" (where each disk of the catalogue is mounted today, so
// that entries follow a USB disk) and "Laufwerke", the table of the mounted drives.
class DriveCommands
{
public:
    static void add(const CommandArea& area);
};

} // namespace zelkora
