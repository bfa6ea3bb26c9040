/*
 * Lets the user pick files or a folder and hands the paths to the catalogue list, then runs the
 * follow-up that any adding needs. The path runs from pick() through addPaths() to added(), and
 * callers that already have paths or a result can enter at either of the last two. The registered
 * handlers keep a pointer to this object, so it has to outlive the commands.
 */
#include "AddFilesCommands.h"

#include "FileTypeCommands.h"
#include "RefreshCommands.h"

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

namespace zelkora {

namespace {

const QString kIni = QString::fromLatin1(SettingsStore::kIni);
const QString kLastFolder = QStringLiteral("HinzufuegenOrdner");

} // namespace

AddFilesCommands::AddFilesCommands(const CommandArea& area, FileTypeCommands& types) : m_area(area), m_types(types) {}

void AddFilesCommands::pick(bool folder)
{
    QFileDialog dialog(m_area.window, folder ? QStringLiteral("Ordner hinzufügen") : QStringLiteral("Dateien hinzufügen"));
    const QString last = m_area.settings.readString(kIni, kLastFolder, QString());
    // The remembered folder may have been deleted or sit on an unmounted disk, so it is used only
    // if it is still a directory; otherwise the dialog starts in the home folder.
    dialog.setDirectory(!last.isEmpty() && QFileInfo(last).isDir() ? last : QDir::homePath());
    // ExistingFiles allows several files at once, while Directory yields a folder.
    dialog.setFileMode(folder ? QFileDialog::Directory : QFileDialog::ExistingFiles);
    if (folder)
        dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Hinzufügen"));
    if (Prompt::exec(dialog) != QDialog::Accepted)
        return;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty())
        return;
    // For files the containing folder is remembered: picking /a/b/x.mp4 stores /a/b. A picked
    // folder is stored itself. All selected files share one folder here, so the first is enough.
    m_area.settings.writeString(kIni, kLastFolder, folder ? chosen.front() : QFileInfo(chosen.front()).absolutePath());
    addPaths(chosen);
}

void AddFilesCommands::addPaths(const QStringList& paths)
{
    if (paths.isEmpty())
        return;
    const CatalogList::Added result = m_area.list.addPaths(paths);
    // A project among them is opened instead (the list has asked for that).
    if (result.projectToOpen.isEmpty())
        added(result);
}

void AddFilesCommands::added(const CatalogList::Added& added)
{
    // The new entries are read and problems reported before the question about skipped types, so
    // that question comes last and concerns only what was left out.
    RefreshCommands::afterAdding(m_area, added);
    m_types.offerToTick(added.leftOutTypes);
}

QString AddFilesCommands::emptyListHint()
{
    return QStringLiteral("Videos oder Ordner hierher ziehen oder „Dateien hinzufügen …“ wählen");
}

void AddFilesCommands::add()
{
    CommandTable& c = m_area.commands;
    // Evaluated at each call, so both commands follow the job runner's current state; the reason
    // text set below explains the blocked state.
    const auto idle = [this] { return !m_area.jobs.isBusy(); };
    c.addWithText(cmd::AddFiles, QStringLiteral("Dateien hinzufügen …"), QStringLiteral("list-add"),
                  [this] { pick(false); }, idle);
    c.setToolTip(cmd::AddFiles, QStringLiteral("Videodateien auswählen und in die Liste aufnehmen (wie Hineinziehen)."));
    c.addWithText(cmd::AddFolder, QStringLiteral("Ordner hinzufügen …"), QStringLiteral("folder-add"),
                  [this] { pick(true); }, idle);
    c.setToolTip(cmd::AddFolder, QStringLiteral("Einen Ordner auswählen; seine Videos und DVD-Ordner werden aufgenommen."));
    c.setReason({cmd::AddFiles, cmd::AddFolder}, QStringLiteral("Es läuft noch eine Arbeit."));
    m_area.places.put(QStringLiteral("Hinzufügen"), 10, cmd::AddFiles, RibbonPlaces::Kind::Small);
    m_area.places.put(QStringLiteral("Hinzufügen"), 20, cmd::AddFolder, RibbonPlaces::Kind::Small);
}

} // namespace zelkora
