#pragma once

#include <QString>
#include <functional>

class QDockWidget;
class QObject;
class QWidget;

namespace zelkora {

class BroadcastReceiver;
class Broadcaster;
class CatalogList;
class CZelkoraDoc;
class SettingsStore;
class UndoHistory;
class VlcRuntime;

// What a pane's content gets from the main window: the document, the broadcast, and a way to
// have an entry's row redrawn. Panes never reach into the main window or into each other.
struct PaneContext
{
    CZelkoraDoc* doc = nullptr;
    Broadcaster* broadcaster = nullptr;
    // The list, through the kit's interface: marks, clicks passed on, redrawing an entry's row,
    // dragging the marked rows.
    CatalogList* list = nullptr;
    // libvlc and its engines; the VLC player pane exists only when it is loaded.
    VlcRuntime* vlc = nullptr;
    // The first field of the status bar.
    std::function<void(const QString&)> showPath;
    // The settings store (dialogs remember their values there).
    SettingsStore* settings = nullptr;
    // Where edits become steps that "Rückgängig" takes back.
    UndoHistory* history = nullptr;
};

// A pane's content as its factory makes it: the widget, and its receiver when it takes part in
// the broadcast.
struct PaneContent
{
    QWidget* widget = nullptr;
    BroadcastReceiver* receiver = nullptr;
};

// One pane of the main window. broadcastRank orders the receivers of the broadcast (lowest
// first, the list after all panes); splitBelow names the pane this one is placed under.
struct PaneSpec
{
    int id = 0;
    QString title;
    int area = 0; // Qt::DockWidgetArea
    int splitBelow = 0;
    // The pane this one shares its place with, as a tab (0: none).
    int tabbedWith = 0;
    int broadcastRank = 0;
    // Where the pane's switch sits in the ribbon panel "Fenster".
    int switchRank = 0;
    // Makes the content inside dock; empty for a pane whose feature is not built yet. A
    // factory that makes no widget (its library is missing) leaves the pane out.
    std::function<PaneContent(const PaneContext& context, QDockWidget* dock)> factory;
    // False for a pane that has its place in the broadcast but no window yet.
    bool hasDock = true;
};

} // namespace zelkora
