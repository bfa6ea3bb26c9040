#pragma once

namespace zelkora {

struct CommandArea;

// "Kameradaten aktualisieren" and "Geodaten aktualisieren" over the marked rows.
class MetadataCommands
{
public:
    // jobs: how many ExifTool processes read side by side (asked when a command runs).
    static void add(const CommandArea& area);
};

} // namespace zelkora
