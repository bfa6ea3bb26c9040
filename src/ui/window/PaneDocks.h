#pragma once

#include "model/BroadcastReceiver.h"
#include "widgets/PaneContext.h"

#include <QHash>
#include <QList>
#include <vector>

class QDockWidget;
class QMainWindow;

namespace zelkora {

class CommandTable;
class RibbonPlaces;

// The docking panes of the main window as the pane table lists them: made with their contents,
// placed (beside, below or tabbed with another), switched on and off, and told the broadcast in
// the table's order.
class PaneDocks
{
public:
    explicit PaneDocks(QMainWindow& window) : m_window(window) {}

    // Every pane's switch, in the panel "Fenster" at the rank its entry names.
    void addSwitches(CommandTable& commands, RibbonPlaces& places);
    // Makes every pane of the table; a pane whose library is missing is left out.
    void create(const PaneContext& context);
    QDockWidget* dock(int id) const { return m_docks.value(id); }
    QList<QDockWidget*> docks() const { return m_docks.values(); }
    // Shows or hides a pane (a missing VLC pane says why).
    void toggle(int id);
    // The first layout, before any kept one.
    void sizeFirstLayout();
    // Gives a pane's content its place in the broadcast order.
    void setReceiver(int id, BroadcastReceiver* receiver) { m_receivers.insert(id, receiver); }
    // Tells the panes that take part, in the table's broadcast order.
    void broadcast(Msg msg, BroadcastRecord& record);
    // The panes go (before the document they read); no broadcast reaches them after.
    void destroy();

private:
    QMainWindow& m_window;
    QHash<int, QDockWidget*> m_docks;
    QHash<int, BroadcastReceiver*> m_receivers;
    std::vector<int> m_order;
};

} // namespace zelkora
