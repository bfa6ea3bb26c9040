#pragma once

class QWidget;

namespace zelkora {

class Broadcaster;
class CZelkoraDoc;
class CZelkoraView;
class CommandTable;
class RibbonPlaces;
class SettingsStore;

// What an area of the program gets when it registers its commands: the command table, the
// ribbon's places, and the few parts of the main window that commands act on. An area never
// reaches into the main window beyond this.
struct CommandArea
{
    CommandTable& commands;
    RibbonPlaces& places;
    QWidget* window;
    CZelkoraDoc& doc;
    CZelkoraView& view;
    Broadcaster& broadcaster;
    SettingsStore& settings;
};

} // namespace zelkora
