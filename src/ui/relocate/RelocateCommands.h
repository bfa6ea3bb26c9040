#pragma once

namespace zelkora {

struct CommandArea;

// "Verschobene Dateien suchen" (missing files found again in other folders) and "Neue Dateien
// suchen" (new videos in the folders the catalogue knows).
class RelocateCommands
{
public:
    static void add(const CommandArea& area);
    static void relocate(const CommandArea& area);
    static void rescan(const CommandArea& area);
};

} // namespace zelkora
