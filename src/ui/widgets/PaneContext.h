#pragma once

#include <QString>
#include <functional>

class QDockWidget;
class QWidget;

namespace zelkora {

class BroadcastReceiver;
class Broadcaster;
class CListData;
class CZelkoraDoc;

// What a pane's content gets from the main window: the document, the broadcast, and a way to
// have an entry's row redrawn. Panes never reach into the main window or into each other.
struct PaneContext
{
    CZelkoraDoc* doc = nullptr;
    Broadcaster* broadcaster = nullptr;
    std::function<void(CListData*)> entryChanged;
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
    int broadcastRank = 0;
    // Where the pane's switch sits in the ribbon panel "Fenster".
    int switchRank = 0;
    // Makes the content inside dock; empty for a pane whose feature is not built yet.
    std::function<PaneContent(const PaneContext& context, QDockWidget* dock)> factory;
    // False for a pane that has its place in the broadcast but no window yet.
    bool hasDock = true;
};

} // namespace zelkora
