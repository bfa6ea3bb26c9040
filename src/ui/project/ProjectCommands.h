#pragma once

class QMenu;

namespace zelkora {

struct CommandArea;
class ProjectSession;

// "Neu", "Öffnen", "Speichern", "Speichern unter" and "Schließen": the project file's commands.
class ProjectCommands
{
public:
    static void add(const CommandArea& area, ProjectSession& session);
    // "Zuletzt verwendete Dokumente": filled now and whenever the list changes; a choice asks to
    // save a modified project first.
    static void attachRecentMenu(QMenu* menu, ProjectSession& session);
};

} // namespace zelkora
