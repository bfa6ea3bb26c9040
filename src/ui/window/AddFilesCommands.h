#pragma once

#include <QStringList>

namespace zelkora {

struct CommandArea;

// "Dateien hinzufügen …" and "Ordner hinzufügen …": the system's file dialog picks files or a
// folder, which then go exactly the way a drop goes (file types, DVD folders, files already in
// the catalogue, the analysis and its report).
class AddFilesCommands
{
public:
    static void add(const CommandArea& area);
    // The hint an empty list shows.
    static QString emptyListHint();
    // These paths, as if they had been dropped onto the list.
    static void addAsDropped(const CommandArea& area, const QStringList& paths);
};

} // namespace zelkora
