#include "PaneDocks.h"

#include "PaneTable.h"
#include "playback/VlcRuntime.h"
#include "widgets/CommandIds.h"
#include "widgets/CommandTable.h"
#include "widgets/RibbonPlaces.h"
#include "widgets/Prompt.h"

#include <QDockWidget>
#include <QLabel>
#include <QMainWindow>

namespace zelkora {

void PaneDocks::addSwitches(CommandTable& commands, RibbonPlaces& places)
{
    for (const PaneSpec& p : PaneTable::panes()) {
        const int id = p.id;
        commands.add(id, QString(), [this, id] { toggle(id); }, [] { return true; },
                     [this, id] { return dock(id) && dock(id)->isVisible(); });
        places.put(QStringLiteral("Fenster"), p.switchRank, id, RibbonPlaces::Kind::CheckBox);
    }
    places.putSeparator(QStringLiteral("Fenster"), 35);
}

void PaneDocks::create(const PaneContext& context)
{
    for (const PaneSpec& p : PaneTable::panes()) {
        if (!p.hasDock)
            continue;
        auto* dock = new QDockWidget(p.title, &m_window);
        dock->setObjectName(QStringLiteral("pane%1").arg(p.id));
        PaneContent content;
        if (p.factory) {
            content = p.factory(context, dock);
            if (!content.widget) {
                // Its library is missing: the pane is left out (its switch then says why).
                delete dock;
                continue;
            }
        } else {
            // The contents of the other panes arrive with their own features.
            auto* placeholder = new QLabel(dock);
            placeholder->setMinimumSize(200, 120);
            content.widget = placeholder;
        }
        dock->setWidget(content.widget);
        if (content.receiver)
            setReceiver(p.id, content.receiver);
        if (QDockWidget* above = m_docks.value(p.splitBelow)) {
            m_window.splitDockWidget(above, dock, Qt::Vertical);
        } else if (QDockWidget* beside = m_docks.value(p.tabbedWith)) {
            m_window.tabifyDockWidget(beside, dock);
            dock->raise();
        } else {
            m_window.addDockWidget(Qt::DockWidgetArea(p.area), dock);
        }
        m_docks.insert(p.id, dock);
    }
    m_order = PaneTable::broadcastOrder();
}

void PaneDocks::toggle(int id)
{
    QDockWidget* dock = m_docks.value(id);
    if (!dock) {
        if (id == cmd::VlcPane)
            Prompt::warn(&m_window, VlcRuntime::missingText());
        return;
    }
    dock->setVisible(!dock->isVisible());
}

void PaneDocks::sizeFirstLayout()
{
    // The left column wide enough for property names and values, the properties below the
    // player taller than it, the text pane not taller than its fields need.
    QDockWidget* player = m_docks.value(cmd::MediaPlayerPane);
    QDockWidget* properties = m_docks.value(cmd::PropertiesPane);
    const int width = m_window.width();
    const int height = m_window.height();
    if (player)
        m_window.resizeDocks({player}, {width * 3 / 10}, Qt::Horizontal);
    if (player && properties)
        m_window.resizeDocks({player, properties}, {height / 5, height}, Qt::Vertical);
    // The list keeps at least half of the window's height.
    if (QDockWidget* text = m_docks.value(cmd::TextPane))
        m_window.resizeDocks({text}, {height / 5}, Qt::Vertical);
}

void PaneDocks::broadcast(Msg msg, BroadcastRecord& record)
{
    for (int id : m_order) {
        if (BroadcastReceiver* r = m_receivers.value(id))
            r->onBroadcast(msg, record);
    }
}

void PaneDocks::destroy()
{
    m_receivers.clear();
    qDeleteAll(m_docks);
    m_docks.clear();
}

} // namespace zelkora
