#pragma once

namespace zelkora {

struct CommandArea;

// The commands that work on the catalogue list as a whole: search, CSV export, the existence
// test, the drives and the list menu.
class ListCommands
{
public:
    static void add(const CommandArea& area);
};

} // namespace zelkora
