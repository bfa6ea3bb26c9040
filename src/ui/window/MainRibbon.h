#pragma once

#include <QHash>
#include <QString>

class QMainWindow;
class QMenu;

namespace zelkora {

class CommandTable;
class RibbonBar;
class RibbonPanel;
class RibbonPlaces;

// The main window's ribbon: the application menu, the quick-access bar, the style menu, and the
// categories and panels in the order the user sees them, filled with what the areas put there.
class MainRibbon
{
public:
    RibbonBar* bar = nullptr;
    // "Zuletzt verwendete Dokumente", filled by the window.
    QMenu* recentMenu = nullptr;
    QHash<QString, RibbonPanel*> panels;

    static MainRibbon build(QMainWindow& window, const CommandTable& commands, RibbonPlaces& places);
};

} // namespace zelkora
