#pragma once

namespace zelkora {

struct CommandArea;

// "Doppelte Videos suchen": the same video more than once in the catalogue, across disks; the
// copies the user does not keep end up marked in the list.
class DuplicateCommands
{
public:
    static void add(const CommandArea& area);
    static void find(const CommandArea& area);
};

} // namespace zelkora
