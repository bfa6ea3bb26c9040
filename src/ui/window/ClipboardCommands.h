#pragma once

namespace zelkora {

struct CommandArea;
class Broadcaster;
class CatalogList;

// Paste, cut, copy and emptying the clipboard, in the panel "Zwischenablage".
class ClipboardCommands
{
public:
    static void add(const CommandArea& area);
    // The marked entries as catalogue data, file links for file managers, and GNOME's list.
    static void copyMarked(CatalogList& list, Broadcaster& broadcaster);
};

} // namespace zelkora
