#pragma once

namespace zelkora {

struct CommandArea;

// Commands whose features are not built yet: shown in their places, disabled. A feature that
// arrives takes its lines out of here into its own area.
class PlannedCommands
{
public:
    static void add(const CommandArea& area);
};

} // namespace zelkora
