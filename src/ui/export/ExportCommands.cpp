/*
 * Registers two command ids that open the same CSV export dialog over the rows now shown, in the
 * list's current column order.
 */
#include "ExportCommands.h"

#include "CDlgExportCsv.h"
#include "model/CZelkoraDoc.h"
#include "widgets/CatalogList.h"
#include "widgets/CommandArea.h"
#include "widgets/CommandIds.h"
#include "widgets/CommandTable.h"
#include "widgets/Prompt.h"

namespace zelkora {

void ExportCommands::add(const CommandArea& area)
{
    CommandTable& c = area.commands;
    // Rows and columns are read at each call, not at registration, so area must outlive the
    // commands.
    const auto exportCsv = [&area] {
        CDlgExportCsv dlg(area.doc.shownEntries, area.list.columnDisplayOrder(), area.window);
        Prompt::exec(dlg);
    };
    const auto anyRow = [&area] { return !area.doc.shownEntries.empty(); };
    c.add(cmd::Export, QStringLiteral("document-export"), exportCsv, anyRow);
    c.add(cmd::ExportCsv, QStringLiteral("text-csv"), exportCsv, anyRow);
    c.setReason({cmd::Export, cmd::ExportCsv}, CommandTable::needsRows());
}

} // namespace zelkora
