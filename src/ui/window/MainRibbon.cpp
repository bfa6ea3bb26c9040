/*
 * Builds the main window's ribbon from commands that are already registered. The application menu,
 * quick access and style menu show the command table's own QAction objects, so a command's enabled
 * state, text and trigger are shared by the places it appears in. The panels are only declared
 * here, in their visible order; places.build() then fills them with what the areas have put under
 * the same names.
 */
#include "MainRibbon.h"

#include "app/StringTable.h"
#include "widgets/CommandIds.h"
#include "widgets/CommandTable.h"
#include "widgets/RibbonBar.h"
#include "widgets/RibbonPanel.h"
#include "widgets/RibbonPlaces.h"
#include "widgets/VisualStyle.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>

namespace zelkora {

// c must already hold the ids used below, since the pointers of Export and FilePrint are followed
// at once, and the areas must have made their put() calls before places.build() runs. The widgets
// belong to the window through Qt's parents; the returned object only points to them.
MainRibbon MainRibbon::build(QMainWindow& window, const CommandTable& c, RibbonPlaces& places)
{
    MainRibbon made;
    made.bar = new RibbonBar(&window);
    window.setMenuWidget(made.bar);

    QMenu* app = made.bar->applicationMenu();
    for (int id : {cmd::FileNew, cmd::FileOpen, cmd::FileSave, cmd::FileSaveAs})
        app->addAction(c.action(id));
    app->addSeparator();
    for (int id : {cmd::AddFiles, cmd::AddFolder})
        app->addAction(c.action(id));
    // Copies the icon and text of Export. The submenu has an action of its own, which knows
    // nothing of the Export command's state.
    QMenu* exportMenu = app->addMenu(c.action(cmd::Export)->icon(), c.action(cmd::Export)->text());
    exportMenu->setToolTip(StringTable::description(cmd::Export));
    exportMenu->addAction(c.action(cmd::ExportCsv));
    // Carries the enabled state over whenever the Export action changes. With exportMenu as
    // context object the connection ends when the menu is destroyed.
    QObject::connect(c.action(cmd::Export), &QAction::changed, exportMenu,
                     [exportMenu, a = c.action(cmd::Export)] { exportMenu->setEnabled(a->isEnabled()); });
    QMenu* printMenu = app->addMenu(c.action(cmd::FilePrint)->icon(), c.action(cmd::FilePrint)->text());
    printMenu->setToolTip(StringTable::description(cmd::FilePrint));
    for (int id : {cmd::FilePrintDirect, cmd::FilePrintPreview, cmd::FilePageSetup})
        printMenu->addAction(c.action(id));
    app->addSeparator();
    app->addAction(c.action(cmd::FileClose));
    made.recentMenu = app->addMenu(QStringLiteral("Zuletzt verwendete Dokumente"));
    app->addSeparator();
    app->addAction(c.action(cmd::AppExit));

    for (int id : {cmd::FileNew, cmd::FileOpen, cmd::FileSave, cmd::FilePrintDirect, cmd::EditUndo, cmd::EditRedo})
        made.bar->addQuickAccess(c.action(id));

    auto* styleMenu = new QMenu(QStringLiteral("Stil"), &window);
    // Both ends count, so each number from kFirst to kLast must be a registered command.
    for (int id = VisualStyle::kFirst; id <= VisualStyle::kLast; ++id)
        styleMenu->addAction(c.action(id));
    auto* styleButton = new QAction(QStringLiteral("Stil"), &window);
    styleButton->setMenu(styleMenu);
    styleButton->setToolTip(QStringLiteral("<b>Visuellen Stil ändern</b><br>%1").arg(StringTable::description(200)));
    made.bar->addRightAction(styleButton);
    made.bar->addRightAction(c.action(cmd::AppAbout));

    // The categories and panels in the order the user sees them; the commands' areas have put
    // themselves into them by name.
    for (const char* panel : {"Hinzufügen", "Zwischenablage", "Ansicht", "Fenster", "Aktionen"})
        places.addPanel(QStringLiteral("&Startseite"), QString::fromUtf8(panel));
    places.addPanel(QStringLiteral("Dateitypen"), QStringLiteral("Dateitypen"));
    // These names hold umlauts, hence fromUtf8. They must equal the text the areas pass to put(),
    // such as "Liste" in ListCommands::add().
    for (const char* panel : {"Liste", "Miniaturfenster", "Beim Hinzufügen von Dateien", "Beim Öffnen eines Projektes"})
        places.addPanel(QStringLiteral("Bearbeiten"), QString::fromUtf8(panel));
    for (const char* panel : {"Kameradaten", "Geodaten", "Begleitdateien"})
        places.addPanel(QStringLiteral("Metadaten"), QString::fromUtf8(panel));
    for (const char* panel : {"Softwareupdate", "Informationen", "Optionen", "VLC Player"})
        places.addPanel(QStringLiteral("Extras"), QString::fromUtf8(panel));
    made.panels = places.build(*made.bar, c);
    return made;
}

} // namespace zelkora
