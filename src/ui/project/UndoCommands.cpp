/*
 * Registers the undo and redo commands and carries them out on the project's history. Both
 * commands run through one helper, which takes one step in the chosen direction and then makes the
 * list show the marks and current row kept in that step. The history's change signal leads back
 * here to refresh tooltips and enabled states. The lambdas hold the command area by reference, so
 * it must outlive the command table and the history.
 */
#include "UndoCommands.h"

#include "widgets/CatalogList.h"
#include "history/UndoHistory.h"
#include "history/UndoStep.h"
#include "model/Broadcaster.h"
#include "widgets/CommandArea.h"
#include "widgets/CommandIds.h"
#include "widgets/CommandTable.h"
#include "widgets/JobRunner.h"
#include "widgets/Prompt.h"
#include "widgets/RibbonPlaces.h"

#include <QAction>
#include <QKeySequence>

namespace zelkora {

namespace {

// The broadcast has to come first: an edit still sitting in a pane would otherwise be missing from
// the history when the step is chosen.
void move(const CommandArea& area, bool back)
{
    // What the panes hold but have not handed over yet becomes a step first.
    area.broadcaster.broadcast(Msg::ZELKORA_DLG_TO_LISTE);
    // A null step means there was nothing to move to; list and focus then stay as they are.
    UndoStep* step = back ? area.history.undo() : area.history.redo();
    if (!step)
        return;
    // Undo returns to the marks from before the change, redo to those from after it.
    area.list.showAfterHistory(back ? step->markedBefore : step->markedAfter,
                               back ? step->currentBefore : step->currentAfter);
    area.list.focusList();
    // Asked only after the list is up to date, so the warning appears over the final state;
    // several problems share one message, separated by blank lines.
    if (const QStringList problems = step->problems(); !problems.isEmpty())
        Prompt::warn(area.window, problems.join(QStringLiteral("\n\n")));
}

} // namespace

void UndoCommands::add(const CommandArea& area)
{
    CommandTable& c = area.commands;
    const auto idle = [&area] { return !area.jobs.isBusy(); };
    c.addWithText(cmd::EditUndo, QStringLiteral("Rückgängig"), QStringLiteral("edit-undo"), [&area] { move(area, true); },
                  [&area, idle] { return idle() && area.history.canUndo(); })
        ->setShortcut(QKeySequence::Undo);
    c.addWithText(cmd::EditRedo, QStringLiteral("Wiederholen"), QStringLiteral("edit-redo"), [&area] { move(area, false); },
                  [&area, idle] { return idle() && area.history.canRedo(); })
        ->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    // An empty name leaves the plain label; a step named "X" gives "Rückgängig: X".
    const auto show = [&area] {
        CommandTable& t = area.commands;
        const QString undo = area.history.undoName();
        const QString redo = area.history.redoName();
        t.setToolTip(cmd::EditUndo, undo.isEmpty() ? QStringLiteral("Rückgängig") : QStringLiteral("Rückgängig: ") + undo);
        t.setToolTip(cmd::EditRedo, redo.isEmpty() ? QStringLiteral("Wiederholen") : QStringLiteral("Wiederholen: ") + redo);
        t.refresh();
    };
    c.setReason(cmd::EditUndo, QStringLiteral("Es gibt nichts, was rückgängig gemacht werden kann (oder es läuft noch eine Arbeit)."));
    c.setReason(cmd::EditRedo, QStringLiteral("Es gibt nichts, was wiederholt werden kann (oder es läuft noch eine Arbeit)."));
    // The table is the context object, so the connection ends with it. The direct call below sets
    // the first tooltips, before any change is signalled.
    QObject::connect(&area.history, &UndoHistory::changed, &c, show);
    show();
    area.places.put(QStringLiteral("Zwischenablage"), 50, cmd::EditUndo, RibbonPlaces::Kind::Small);
    area.places.put(QStringLiteral("Zwischenablage"), 60, cmd::EditRedo, RibbonPlaces::Kind::Small);
}

} // namespace zelkora
