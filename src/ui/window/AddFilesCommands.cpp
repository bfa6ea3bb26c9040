/*
 * Offers two commands that pick files or a folder and feed them to the list as a drop. add
 * registers the commands and their ribbon places; when triggered, they run pick, which shows the
 * dialog, remembers the folder and passes the paths to addAsDropped. That method wraps them in
 * mime data, so picked and dropped files share one path through acceptDrop.
 */
#include "AddFilesCommands.h"

#include "widgets/CatalogList.h"
#include "app/SettingsStore.h"
#include "widgets/CommandArea.h"
#include "widgets/CommandIds.h"
#include "widgets/CommandTable.h"
#include "widgets/JobRunner.h"
#include "widgets/Prompt.h"
#include "widgets/RibbonPlaces.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace zelkora {

namespace {

const QString kIni = QString::fromLatin1(SettingsStore::kIni);
const QString kLastFolder = QStringLiteral("HinzufuegenOrdner");

void pick(const CommandArea& area, bool folder)
{
    QFileDialog dialog(area.window, folder ? QStringLiteral("Ordner hinzufügen") : QStringLiteral("Dateien hinzufügen"));
    const QString last = area.settings.readString(kIni, kLastFolder, QString());
    // A remembered folder may have been deleted or its disk unmounted since; the home folder then
    // takes its place.
    dialog.setDirectory(!last.isEmpty() && QFileInfo(last).isDir() ? last : QDir::homePath());
    dialog.setFileMode(folder ? QFileDialog::Directory : QFileDialog::ExistingFiles);
    if (folder)
        dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Hinzufügen"));
    if (Prompt::exec(dialog) != QDialog::Accepted)
        return;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty())
        return;
    // A chosen folder is stored itself, for files the folder around the first one: /a/b.mkv stores
    // /a. Cancelling leaves the old value.
    area.settings.writeString(kIni, kLastFolder, folder ? chosen.front() : QFileInfo(chosen.front()).absolutePath());
    AddFilesCommands::addAsDropped(area, chosen);
}

} // namespace

void AddFilesCommands::addAsDropped(const CommandArea& area, const QStringList& paths)
{
    if (paths.isEmpty())
        return;
    QList<QUrl> urls;
    for (const QString& p : paths)
        urls << QUrl::fromLocalFile(p);
    // Lives on the stack, so the pointer given to acceptDrop is valid only during that call.
    QMimeData dropped;
    dropped.setUrls(urls);
    area.list.acceptDrop(&dropped);
}

QString AddFilesCommands::emptyListHint()
{
    // Quotes the text of the AddFiles command; change both together.
    return QStringLiteral("Videos oder Ordner hierher ziehen oder „Dateien hinzufügen …“ wählen");
}

void AddFilesCommands::add(const CommandArea& area)
{
    CommandTable& c = area.commands;
    // This and the command lambdas hold a reference to area, so the CommandArea must outlive every
    // later call of them.
    const auto idle = [&area] { return !area.jobs.isBusy(); };
    c.addWithText(cmd::AddFiles, QStringLiteral("Dateien hinzufügen …"), QStringLiteral("list-add"),
                  [&area] { pick(area, false); }, idle);
    c.setToolTip(cmd::AddFiles, QStringLiteral("Videodateien auswählen und in die Liste aufnehmen (wie Hineinziehen)."));
    c.addWithText(cmd::AddFolder, QStringLiteral("Ordner hinzufügen …"), QStringLiteral("folder-add"),
                  [&area] { pick(area, true); }, idle);
    c.setToolTip(cmd::AddFolder, QStringLiteral("Einen Ordner auswählen; seine Videos und DVD-Ordner werden aufgenommen."));
    const QString reason = QStringLiteral("Es läuft noch eine Arbeit.");
    c.setReason(cmd::AddFiles, reason);
    c.setReason(cmd::AddFolder, reason);
    // The title must match a panel named in RibbonPlaces, or build leaves the command out. The gap
    // between ranks 10 and 20 leaves room for another item.
    area.places.put(QStringLiteral("Hinzufügen"), 10, cmd::AddFiles, RibbonPlaces::Kind::Small);
    area.places.put(QStringLiteral("Hinzufügen"), 20, cmd::AddFolder, RibbonPlaces::Kind::Small);
}

} // namespace zelkora
