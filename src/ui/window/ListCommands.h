#pragma once

namespace zelkora {

class CZelkoraView;
struct CommandArea;

// The commands that work on the catalogue list as a whole: search, CSV export, the existence
// test, the drives and the list menu.
class ListCommands
{
public:
    // The list's own commands: they work on the view itself, beyond the kit's interface.
    static void add(const CommandArea& area, CZelkoraView& view);
};

} // namespace zelkora
