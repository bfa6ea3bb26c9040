#pragma once

namespace zelkora {

struct CommandArea;

// "Rückgängig" (Strg+Z) and "Wiederholen" (Strg+Y, Strg+Umschalt+Z), in the quick-access bar
// and in "Startseite": the step's name in the tooltip, disabled with the reason when there is
// nothing to take back, and while long work runs.
class UndoCommands
{
public:
    static void add(const CommandArea& area);
};

} // namespace zelkora
