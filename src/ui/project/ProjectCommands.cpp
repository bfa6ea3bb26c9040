/*
 * Connects the file commands and the menu of recent documents to the project session, which does
 * the actual work and asks about unsaved changes. The handlers hold the session by reference, so
 * it must outlive the commands.
 */
#include "ProjectCommands.h"

#include "ProjectSession.h"
#include "widgets/CommandArea.h"
#include "widgets/CommandIds.h"
#include "widgets/CommandTable.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QKeySequence>

namespace zelkora {

void ProjectCommands::add(const CommandArea& area, ProjectSession& session)
{
    CommandTable& c = area.commands;
    c.add(cmd::FileNew, QStringLiteral("document-new"), [&session] { session.newProject(); })
        ->setShortcut(QKeySequence::New);
    c.add(cmd::FileOpen, QStringLiteral("document-open"), [&session] { session.chooseAndOpen(); })
        ->setShortcut(QKeySequence::Open);
    c.add(cmd::FileSave, QStringLiteral("document-save"), [&session] { session.save(); })
        ->setShortcut(QKeySequence::Save);
    c.add(cmd::FileSaveAs, QStringLiteral("document-save-as"), [&session] { session.saveAs(); });
    // Closing leaves an empty project behind, which is just what "Neu" does.
    c.add(cmd::FileClose, QStringLiteral("document-close"), [&session] { session.newProject(); });
}

void ProjectCommands::attachRecentMenu(QMenu* menu, ProjectSession& session)
{
    const auto fill = [menu, &session] {
        menu->clear();
        int n = 0;
        for (const QString& path : session.recent().files()) {
            // The number is the access key: the first entry reads "&1 /home/x/a.zkat" and answers
            // to 1.
            QAction* a = menu->addAction(QStringLiteral("&%1 %2").arg(++n).arg(QDir::toNativeSeparators(path)));
            QObject::connect(a, &QAction::triggered, &session, [&session, path] { session.open(path); });
        }
        menu->setEnabled(n > 0);
    };
    fill();
    // With the menu as context, the connection ends when the menu is destroyed.
    QObject::connect(&session, &ProjectSession::recentChanged, menu, fill);
}

} // namespace zelkora
