#pragma once

class QWidget;

namespace zelkora {

class Broadcaster;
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
    // The list, through the kit's interface (marks, changed entries, adding files, focus).
    CatalogList& list;
    Broadcaster& broadcaster;
    SettingsStore& settings;
    // Where long work runs (with its progress window, cancel and the wait at close).
    JobRunner& jobs;
    // Where changes to the catalogue become steps that "Rückgängig" takes back.
    UndoHistory& history;
};

} // namespace zelkora
