#pragma once

#include <functional>
#include <vector>

class QWidget;

namespace zelkora {

class Broadcaster;
class CListData;
class CZelkoraDoc;
class CatalogList;
class CommandTable;
class JobRunner;
class RibbonPlaces;
class SettingsStore;
class UndoHistory;

// What an area of the program gets when it registers its commands: the command table, the
// ribbon's places, and the few parts of the main window that commands act on. An area never
// reaches into the main window beyond this.
struct CommandArea
{
    CommandTable& commands;
    RibbonPlaces& places;
    QWidget* window;
    CZelkoraDoc& doc;
    // The list, through the kit's interface.
    CatalogList& list;
    Broadcaster& broadcaster;
    SettingsStore& settings;
    // Where long work runs (with its progress window, cancel and the wait at close).
    JobRunner& jobs;
    // Where changes to the catalogue become steps that "Rückgängig" takes back.
    UndoHistory& history;
    // For the areas of features outside the main window's folder, which do not know the list:
    // the marked entries in row order, how many rows are marked, and "the entries changed"
    // (rows redrawn, columns fitted, focus back on the list).
    std::function<std::vector<CListData*>()> markedEntries;
    std::function<int()> markedCount;
    std::function<void()> entriesChanged;
    // The keyboard goes back to the list (after a program was started, a dialog closed).
    std::function<void()> focusList;
};

} // namespace zelkora
