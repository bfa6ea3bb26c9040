/*
 * Collects where commands belong in the ribbon and builds it in one go. The add and put methods
 * only record entries, so items may be put before their panel is named. build then creates the
 * categories and panels, sorts the items by rank and hands each one to its RibbonPanel, noting in
 * m_misplaced what did not fit.
 */
#include "RibbonPlaces.h"

#include "CommandTable.h"
#include "RibbonBar.h"
#include "RibbonPanel.h"

#include <QAction>
#include <algorithm>

namespace zelkora {

void RibbonPlaces::addCategory(const QString& category)
{
    if (!m_categories.contains(category))
        m_categories.append(category);
}

void RibbonPlaces::addPanel(const QString& category, const QString& panel)
{
    addCategory(category);
    m_panels.emplace_back(category, panel);
}

void RibbonPlaces::put(const QString& panel, int rank, int commandId, Kind kind)
{
    m_items.push_back({panel, rank, commandId, kind, {}});
}

void RibbonPlaces::putSeparator(const QString& panel, int rank)
{
    m_items.push_back({panel, rank, 0, Kind::Separator, {}});
}

void RibbonPlaces::putWidget(const QString& panel, int rank, std::function<QWidget*(QWidget*)> make)
{
    m_items.push_back({panel, rank, 0, Kind::Widget, std::move(make)});
}

QHash<QString, RibbonPanel*> RibbonPlaces::build(RibbonBar& ribbon, const CommandTable& commands)
{
    QHash<QString, RibbonPanel*> panels;
    for (const QString& category : std::as_const(m_categories)) {
        QWidget* page = ribbon.addCategory(category);
        for (const auto& [owner, title] : m_panels) {
            // The title alone is the key for the items, whatever the category, so panel titles
            // must be unique across the whole ribbon.
            if (owner == category)
                panels.insert(title, ribbon.addPanel(page, title));
        }
    }

    std::vector<const Item*> sorted;
    for (const Item& item : m_items)
        sorted.push_back(&item);
    // The ranks of all panels are sorted together; this suffices because each item is appended
    // only to its own panel.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Item* a, const Item* b) { return a->rank < b->rank; });
    m_misplaced.clear();
    // Two items of one panel at one rank would stand in the order the areas happened to
    // register: a slip of an area, reported like a stray item (both are still placed).
    QHash<QString, int> atRank;
    for (const Item* item : sorted) {
        const QString place = QStringLiteral("%1/%2").arg(item->panel).arg(item->rank);
        // Ids 210 and 211 in panel X at rank 10 give "X/210 und 211 auf Rang 10". Separators and
        // widgets count too, with id 0, which is why -1 stands for a free rank.
        if (const int other = atRank.value(place, -1); other >= 0)
            m_misplaced.append(QStringLiteral("%1/%2 und %3 auf Rang %4").arg(item->panel).arg(other).arg(item->commandId).arg(item->rank));
        else
            atRank.insert(place, item->commandId);
    }
    for (const Item* item : sorted) {
        RibbonPanel* panel = panels.value(item->panel);
        QAction* action = item->commandId ? commands.action(item->commandId) : nullptr;
        const bool needsAction = item->kind != Kind::Separator && item->kind != Kind::Widget;
        // A stray widget item is skipped before its make function runs, so no control is created
        // without a panel to hold it.
        if (!panel || (needsAction && !action)) {
            m_misplaced.append(QStringLiteral("%1/%2").arg(item->panel).arg(item->commandId));
            continue;
        }
        switch (item->kind) {
        case Kind::Large: panel->addLargeButton(action); break;
        case Kind::Small: panel->addSmallButton(action); break;
        case Kind::CheckBox: panel->addCheckBox(action); break;
        case Kind::Separator: panel->addSeparator(); break;
        case Kind::Widget: panel->addSmallWidget(item->make(panel)); break;
        }
    }
    return panels;
}

} // namespace zelkora
