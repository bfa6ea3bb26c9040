#pragma once

namespace zelkora {

struct CommandArea;

// "Verschobene Dateien suchen" (missing files found again in other folders), "Neue Dateien
// suchen" (new videos in the folders the catalogue knows) and "Doppelte Videos suchen" (the same
// video more than once, across disks).
class RelocateCommands
{
public:
    static void add(const CommandArea& area);
    static void relocate(const CommandArea& area);
    static void rescan(const CommandArea& area);
    static void findDuplicates(const CommandArea& area);
};

} // namespace zelkora
