/*
 * Keeps three things in step: the file-type table, one checkable command per type, and the ribbon
 * panel showing them. Ticking changes the table directly, whereas edited tables go through
 * replaceTable(), which rebuilds commands and panel together. Call add() before setPanel(),
 * because the panel is filled from the actions that add() registers.
 */
#include "FileTypeCommands.h"

#include "CDlgDatentypen.h"
#include "app/SettingsStore.h"
#include "extras/CFileTypenDataArray.h"
#include "widgets/CommandIds.h"
#include "widgets/CommandTable.h"
#include "widgets/Prompt.h"
#include "widgets/RibbonPanel.h"

#include <QAction>

namespace zelkora {

FileTypeCommands::FileTypeCommands(const CommandArea& area, CFileTypenDataArray& types) : m_area(area), m_types(types) {}

void FileTypeCommands::add()
{
    CommandTable& c = m_area.commands;
    c.add(cmd::SelectAllTypes, QStringLiteral("edit-select-all"), [this] { m_types.selectAllInMenu(true); });
    c.add(cmd::SelectNoTypes, QStringLiteral("edit-select-none"), [this] { m_types.selectAllInMenu(false); });
    c.add(cmd::EditFileTypes, QStringLiteral("configure"), [this] { edit(); });
    addTypeCommands();
}

void FileTypeCommands::setPanel(RibbonPanel* panel)
{
    m_panel = panel;
    fillPanel();
}

void FileTypeCommands::addTypeCommands()
{
    for (const CFileTypenData& row : m_types) {
        // A row with id 0 has no command, and ids past the last reserved one are left out.
        if (row.commandId == 0 || row.commandId > CFileTypenDataArray::kLastCommand)
            continue;
        // The handlers keep the id, not the row, because the table's rows are replaced after
        // editing. The checked state is looked up afresh each time, and an id no longer found
        // counts as unticked.
        const int id = row.commandId;
        QAction* a = m_area.commands.addWithText(id, row.menuText, QString(), [this, id] { m_types.toggleCommand(id); },
                                                 [] { return true; }, [this, id] {
            for (const CFileTypenData& r : m_types) {
                if (r.commandId == id)
                    return r.selected;
            }
            return false;
        });
        if (!row.tooltip.isEmpty())
            a->setToolTip(row.tooltip);
    }
}

void FileTypeCommands::fillPanel()
{
    // The table can be replaced before the ribbon is built; setPanel() then does the filling.
    if (!m_panel)
        return;
    m_panel->clear();
    for (int id : {cmd::SelectAllTypes, cmd::SelectNoTypes, cmd::EditFileTypes})
        m_panel->addLargeButton(m_area.commands.action(id));
    m_panel->addSeparator();
    for (const CFileTypenData& row : m_types) {
        if (row.separator)
            m_panel->addSeparator();
        else if (row.commandId >= CFileTypenDataArray::kFirstCommand && row.commandId <= CFileTypenDataArray::kLastCommand)
            m_panel->addCheckBox(m_area.commands.action(row.commandId));
    }
}

void FileTypeCommands::edit()
{
    CDlgDatentypen dlg(m_types, m_area.window);
    const bool confirmed = Prompt::exec(dlg) == QDialog::Accepted;
    // Default rows appended on opening are taken over at once, as if confirmed.
    if (!confirmed && !dlg.appendedDefaults())
        return;
    // After a cancel the dialog's copy may still hold edits read back by its row buttons, so the
    // defaults are appended to the current table instead.
    CFileTypenDataArray edited = confirmed ? dlg.table() : m_types;
    if (!confirmed)
        edited.appendMissingDefaults();
    replaceTable(edited);
}

void FileTypeCommands::replaceTable(const CFileTypenDataArray& edited)
{
    // The old commands have to go while the table still holds their ids; after the assignment
    // below those ids are lost.
    for (const CFileTypenData& row : m_types) {
        if (row.commandId)
            m_area.commands.remove(row.commandId);
    }
    m_types = edited;
    // Ids are assigned before saving and before addTypeCommands(), which skips rows without one.
    m_types.assignCommandIds();
    m_types.save(m_area.settings);
    addTypeCommands();
    fillPanel();
}

void FileTypeCommands::offerToTick(const QStringList& types)
{
    if (types.isEmpty())
        return;
    QStringList fileTypes = types;
    // DVD is taken out only for the wording: MP4 and DVD give "MP4 und DVD-Ordner". The loop below
    // goes over the full list, so DVD is ticked as well.
    const bool dvds = fileTypes.removeAll(QStringLiteral("DVD")) > 0;
    const QString question =
        fileTypes.isEmpty()
            ? QStringLiteral("DVD-Ordner wurden ausgelassen, weil der Typ DVD nicht angehakt ist. DVD anhaken? (Die "
                             "Ordner dann noch einmal hinzufügen.)")
            : QStringLiteral("Dateien der Typen %1%2 wurden ausgelassen, weil diese Typen nicht angehakt sind. Diese "
                             "Typen anhaken? (Die Dateien dann noch einmal hinzufügen.)")
                  .arg(fileTypes.join(QStringLiteral(", ")), dvds ? QStringLiteral(" und DVD-Ordner") : QString());
    if (Prompt::question(m_area.window, question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    CFileTypenDataArray edited = m_types;
    bool changed = false;
    // tick() stands first so that it runs for every type; with changed in front, the || would skip
    // the rest after the first success.
    for (const QString& type : types)
        changed = edited.tick(type) || changed;
    if (changed)
        replaceTable(edited);
}

} // namespace zelkora
