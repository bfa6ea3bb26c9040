#pragma once

#include <memory>
#include <vector>

namespace zelkora {

struct CommandArea;
class CListData;
class SettingsStore;
class StoryboardCache;

// Bearbeiten › Miniaturfenster: "Bildfolgen bilden" for the marked rows (a modeless run as for
// thumbnails), the choice "Auch Bildfolge bilden" that lets the thumbnail run make them too,
// and "Übersichtsbild speichern …" (Metadaten › Begleitdateien: a contact sheet per marked row
// into a chosen folder).
// Removed entries lose their storyboards (undo brings them back while the program runs).
class StoryboardCommands
{
public:
    static void add(const CommandArea& area);
    // The storyboards of these entries made anew (after the thumbnail run) or where missing.
    static void make(const CommandArea& area, const std::vector<CListData*>& entries, bool again);
    // The program's one cache, with the limit of the settings (the user's when null).
    static StoryboardCache& cache(const SettingsStore* settings);
};

} // namespace zelkora
