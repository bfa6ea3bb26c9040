/*
 * Registers the clipboard commands with their enabling conditions and ribbon places, and fills the
 * clipboard from the marked entries. Pasting goes through the list's acceptDrop(), with the same
 * test of the data that the view applies to drops. Cut and copy share copyMarked(), which writes
 * all forms at once, so the clipboard doesn't depend on the entries afterwards.
 */
#include "ClipboardCommands.h"

#include "widgets/CatalogList.h"
#include "CatalogTableView.h"
#include "widgets/CommandArea.h"
#include "model/Broadcaster.h"
#include "persistence/ClipboardFormat.h"
#include "widgets/CommandIds.h"
#include "widgets/CommandTable.h"
#include "widgets/RibbonPlaces.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QUrl>

namespace zelkora {

void ClipboardCommands::add(const CommandArea& area)
{
    CommandTable& c = area.commands;
    // The handlers capture the list and the broadcaster themselves rather than the area, so those
    // two must outlive the commands while the area need not.
    CatalogList& list = area.list;
    Broadcaster& broadcaster = area.broadcaster;
    const auto anyMarked = [&list] { return list.markedCount() > 0; };

    c.add(cmd::Paste, QStringLiteral("edit-paste"), [&list] { list.acceptDrop(QApplication::clipboard()->mimeData()); },
          [] { return CatalogTableView::canTake(QApplication::clipboard()->mimeData()); });
    c.add(cmd::Cut, QStringLiteral("edit-cut"), [&list, &broadcaster] {
        // The copy has to come first, since it reads the marked entries that the next call
        // removes.
        copyMarked(list, broadcaster);
        list.removeMarkedRows();
    }, anyMarked);
    c.add(cmd::Copy, QStringLiteral("edit-copy"), [&list, &broadcaster] { copyMarked(list, broadcaster); }, anyMarked);
    c.add(cmd::ClearClipboard, QStringLiteral("edit-clear"), [] { QApplication::clipboard()->clear(); }, [] {
        const QMimeData* data = QApplication::clipboard()->mimeData();
        return data && !data->formats().isEmpty();
    });

    const QString panel = QStringLiteral("Zwischenablage");
    area.places.put(panel, 10, cmd::Paste, RibbonPlaces::Kind::Large);
    area.places.put(panel, 20, cmd::Cut, RibbonPlaces::Kind::Small);
    area.places.put(panel, 30, cmd::Copy, RibbonPlaces::Kind::Small);
    area.places.put(panel, 40, cmd::ClearClipboard, RibbonPlaces::Kind::Small);
    // What a greyed command waits for, said in its tooltip.
    area.commands.setReason({cmd::Copy, cmd::Cut}, CommandTable::needsMarkedRows());
    area.commands.setReason(cmd::Paste, QStringLiteral("Die Zwischenablage enthält weder Einträge noch Dateien."));
}

// Nothing marked leaves the present clipboard content untouched.
void ClipboardCommands::copyMarked(CatalogList& list, Broadcaster& broadcaster)
{
    // Texts being typed in a pane belong to the entries before they are copied.
    broadcaster.broadcast(Msg::ZELKORA_DLG_TO_LISTE);
    const std::vector<CListData*> entries = list.markedEntries();
    if (entries.empty())
        return;
    auto* data = new QMimeData;
    // The entries are written out here, unlike in a drag, where CatalogMimeData waits until asked.
    // That lets a cut remove the rows right afterwards.
    data->setData(ClipboardFormat::mimeType(), ClipboardFormat::write(entries));
    const QList<QUrl> urls = ClipboardFormat::fileUrls(entries);
    data->setUrls(urls);
    data->setData(QStringLiteral("x-special/gnome-copied-files"), ClipboardFormat::gnomeCopiedFiles(urls));
    // The clipboard takes ownership of data, so it must not be deleted here.
    QApplication::clipboard()->setMimeData(data);
}

} // namespace zelkora
