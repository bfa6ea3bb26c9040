/*
 * Shows the user's programs in a menu at the cursor and starts the chosen one as a process of its
 * own. One list, loaded when the commands are registered, is shared by both of them: the manager
 * dialog is given it to edit and, when confirmed, its result replaces the list and is saved. The
 * menu is built afresh from that list at each opening, so a confirmed change shows up the next
 * time.
 */
#include "ProgramCommands.h"

#include "CDlgProgrammverwaltung.h"
#include "extras/CProgrammArray.h"
#include "widgets/CatalogList.h"
#include "widgets/CommandArea.h"
#include "widgets/CommandIds.h"
#include "widgets/CommandTable.h"
#include "widgets/Prompt.h"
#include "widgets/RibbonPlaces.h"

#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QMenu>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>

#include <memory>

namespace zelkora {

namespace {

void showMenu(const CommandArea& area, const CProgrammArray& programs)
{
    QMenu menu(area.window);
    menu.setToolTipsVisible(true);
    menu.addAction(area.commands.action(cmd::ProgramManager));
    menu.addSeparator();
    for (const CProgramm& p : programs) {
        QAction* a = menu.addAction(ProgramCommands::iconFor(p.programPath), p.menuText);
        a->setToolTip(p.tooltip);
        // The program is captured by value, so the handler does not depend on the shared list
        // staying as it was when the menu was filled.
        QObject::connect(a, &QAction::triggered, area.window, [p, area] {
            const QString problem = ProgramCommands::start(p);
            if (!problem.isEmpty())
                Prompt::warn(area.window, problem);
            area.list.focusList();
        });
    }
    menu.exec(QCursor::pos());
}

} // namespace

QString ProgramCommands::start(const CProgramm& program)
{
    QProcess process;
    process.setProgram(program.programPath);
    process.setArguments(program.arguments());
    if (!program.workingFolder.isEmpty())
        process.setWorkingDirectory(program.workingFolder);
    // Detached, the program outlives this local QProcess; what comes back is a failure to start,
    // not how the program ends.
    if (process.startDetached())
        return {};
    return QStringLiteral("Das Programm „%1“ kann nicht gestartet werden: %2")
        .arg(QDir::toNativeSeparators(program.programPath), process.errorString());
}

QIcon ProgramCommands::iconFor(const QString& programPath)
{
    // Drops the folder and the last suffix: "/opt/tools/view.sh" is looked up as "view".
    const QString name = QFileInfo(programPath).completeBaseName();
    QIcon icon = QIcon::fromTheme(name);
    if (!icon.isNull())
        return icon;
    // A desktop entry whose command runs this program names its icon.
    for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation)) {
        for (const QFileInfo& f : QDir(folder).entryInfoList({QStringLiteral("*.desktop")}, QDir::Files)) {
            QSettings entry(f.filePath(), QSettings::IniFormat);
            entry.beginGroup(QStringLiteral("Desktop Entry"));
            const QString exec = entry.value(QStringLiteral("Exec")).toString().section(QLatin1Char(' '), 0, 0);
            // Exec may hold a bare name or a full path: "vlc %U" was cut to "vlc" at the first
            // space, which equals the file name of "/usr/bin/vlc".
            if (!exec.isEmpty() && (exec == programPath || QFileInfo(exec).fileName() == QFileInfo(programPath).fileName())) {
                const QString iconName = entry.value(QStringLiteral("Icon")).toString();
                icon = QDir::isAbsolutePath(iconName) ? QIcon(iconName) : QIcon::fromTheme(iconName);
                // A matching entry without a usable icon does not end the search; a later one may
                // still have it.
                if (!icon.isNull())
                    return icon;
            }
        }
    }
    return QIcon::fromTheme(QStringLiteral("application-x-executable"));
}

void ProgramCommands::add(const CommandArea& area)
{
    // Both handlers outlive this call, so they own the list jointly.
    auto programs = std::make_shared<CProgrammArray>();
    programs->load(area.settings);
    area.commands.add(cmd::ProgramManager, QStringLiteral("configure"), [area, programs] {
        CDlgProgrammverwaltung dlg(*programs, area.window);
        if (Prompt::exec(dlg) != QDialog::Accepted)
            return;
        *programs = dlg.programs();
        programs->save(area.settings);
    });
    area.commands.add(cmd::Programs, QStringLiteral("system-run"), [area, programs] { showMenu(area, *programs); });
    area.places.put(QStringLiteral("Aktionen"), 40, cmd::Programs, RibbonPlaces::Kind::Large);
}

} // namespace zelkora
