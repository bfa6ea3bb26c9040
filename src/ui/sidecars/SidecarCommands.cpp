/*
 * Registers three commands for the marked rows and carries them out: two exports that share one
 * function and differ by kind, and one import. Each run broadcasts first, then reads the marked
 * entries and stops if there are none, puts its questions to the user, runs a job modally and
 * reports from the job's result lists. Cancelling a question ends the command before the job is
 * created. The import also brackets its job with a ChangeRecorder and refreshes the list
 * afterwards.
 */
#include "SidecarCommands.h"

#include "app/SettingsStore.h"
#include "history/ChangeRecorder.h"
#include "history/EntryFields.h"
#include "model/Broadcaster.h"
#include "model/CListData.h"
#include "model/GermanNumbers.h"
#include "sidecars/SidecarExportJob.h"
#include "sidecars/NfoImportJob.h"
#include "widgets/CatalogList.h"
#include "widgets/CommandArea.h"
#include "widgets/CommandIds.h"
#include "widgets/CommandTable.h"
#include "widgets/JobRunner.h"
#include "widgets/Prompt.h"
#include "widgets/RibbonPlaces.h"

#include <QDir>

namespace zelkora {

namespace {

const QString kIni = QString::fromLatin1(SettingsStore::kIni);
const QString kFolderKey = QStringLiteral("NfoOrdner");

// The first lines of a long list of files, for a message.
QString someOf(const QStringList& lines)
{
    // Works on a copy of at most ten lines, so the job's own list stays unchanged. 13 files give
    // ten lines and "… und 3 weitere"; exactly 10 give ten lines and no extra one.
    QStringList shown = lines.mid(0, 10);
    for (QString& l : shown)
        l = QDir::toNativeSeparators(l);
    if (lines.size() > 10)
        shown << QStringLiteral("… und %1 weitere").arg(lines.size() - 10);
    return shown.join(QLatin1Char('\n'));
}

// The options are filled step by step, and each step asks the job class with what is known so far:
// kind and naming, then the folder, then the overwrite choice.
void exportSidecars(const CommandArea& area, SidecarExportJob::Kind kind)
{
    const bool xmp = kind == SidecarExportJob::Kind::Xmp;
    const QString what = xmp ? QStringLiteral("XMP-Datei") : QStringLiteral("NFO-Datei");
    const QString whats = xmp ? QStringLiteral("XMP-Dateien") : QStringLiteral("NFO-Dateien");
    area.broadcaster.broadcast(Msg::ZELKORA_DLG_TO_LISTE);
    const std::vector<CListData*> marked = area.list.markedEntries();
    if (marked.empty())
        return;
    SidecarExportJob::Options options;
    options.kind = kind;
    // A missing setting counts as 0, which keeps the video's extension in the name (NAME.EXT.xmp);
    // a value other than 0 gives NAME.xmp.
    options.baseNameOnly = area.settings.readInt(kIni, QStringLiteral("XmpNurName"), 0) != 0;
    // Asked while options.folder is still unset. If the count is 0, no folder is requested and the
    // option keeps its default.
    if (const int homeless = SidecarExportJob::withoutPlace(marked, options); homeless > 0) {
        // The count decides number and verb: 1 gives "Eine XMP-Datei lässt sich", 3 gives "3
        // XMP-Dateien lassen sich".
        Prompt::inform(area.window, QMessageBox::Information,
                       QStringLiteral("%1 nicht neben das Video schreiben (Datenträger nicht verbunden oder "
                                      "schreibgeschützt). Bitte einen Ordner dafür wählen.")
                           .arg(homeless == 1 ? QStringLiteral("Eine %1 lässt sich").arg(what)
                                              : QStringLiteral("%1 %2 lassen sich").arg(homeless).arg(whats)));
        options.folder = Prompt::folderName(area.window, QStringLiteral("Ordner für die %1").arg(whats),
                                            area.settings.readString(kIni, kFolderKey, QDir::homePath()));
        // No folder means the user backed out: nothing is written and the remembered folder stays.
        if (options.folder.isEmpty())
            return;
        // Offered as the starting folder next time. NFO and XMP exports share this one key, so
        // each also starts from the other's last choice.
        area.settings.writeString(kIni, kFolderKey, options.folder);
    }
    // Has to follow the choice of folder, because options.folder is among the values this check is
    // given. Without existing files there is no question and overwrite keeps its default.
    if (const QStringList there = SidecarExportJob::existing(marked, options); !there.isEmpty()) {
        // The three values go in with a single arg() call, which replaces them in one pass; a file
        // name containing "%1" is therefore not taken for a placeholder. "Nein" is the default
        // button, so simply confirming overwrites nothing.
        const auto answer = Prompt::question(
            area.window,
            QStringLiteral("%1 %2 gibt es schon:\n%3\n\nÜberschreiben? (Nein: nur die fehlenden schreiben)")
                .arg(GermanNumbers::whole(there.size()), there.size() == 1 ? what : whats, someOf(there)),
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::No);
        if (answer == QMessageBox::Cancel)
            return;
        options.overwrite = answer == QMessageBox::Yes;
    }
    // The shared pointer is held here as well, because written(), kept() and failed() are read
    // from the job after the run.
    auto job = std::make_shared<SidecarExportJob>(marked, options);
    area.jobs.runModal(job, QString());
    QString text = QStringLiteral("%1 %2 geschrieben.")
                       .arg(GermanNumbers::whole(job->written().size()), job->written().size() == 1 ? what : whats);
    if (!job->kept().isEmpty())
        text += QStringLiteral("\n%1 schon vorhanden und nicht überschrieben.").arg(job->kept().size());
    // The counts stay in the message when some files failed; the failures are appended and the
    // message becomes a warning. They are joined with +, so percent signs in paths remain as they
    // are.
    if (!job->failed().isEmpty()) {
        Prompt::warn(area.window, text + QStringLiteral("\n\nNicht geschrieben:\n") + someOf(job->failed()));
        return;
    }
    Prompt::inform(area.window, QMessageBox::Information, text);
}

void importNfo(const CommandArea& area)
{
    area.broadcaster.broadcast(Msg::ZELKORA_DLG_TO_LISTE);
    const std::vector<CListData*> marked = area.list.markedEntries();
    if (marked.empty())
        return;
    // "Ja" becomes the last argument of the job, "Nein" passes false and is the default button, so
    // existing texts are replaced only on an explicit choice.
    const auto answer = Prompt::question(
        area.window,
        QStringLiteral("Texte aus den NFO-Dateien neben den Videos übernehmen.\n\nSollen auch Felder überschrieben "
                       "werden, die schon Text haben? (Nein: nur leere Felder füllen)"),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::No);
    if (answer == QMessageBox::Cancel)
        return;
    auto job = std::make_shared<NfoImportJob>(area.doc, marked, QString(), answer == QMessageBox::Yes);
    // One step for the run, whatever it changed.
    ChangeRecorder record(&area.history, QStringLiteral("Texte aus NFO-Dateien (%n)"), EntryFields::Texts, &area.doc);
    // The order matters: before() must see the entries ahead of the job, and commit() comes after
    // the job has changed them. Moved behind runModal(), before() would meet the new texts and the
    // old ones could not be restored.
    record.before(marked);
    area.jobs.runModal(job, QString());
    record.commit();
    area.list.entriesChanged();
    // Exactly one marked entry is passed along with the message; with two or more a null pointer
    // is sent.
    area.broadcaster.broadcast(Msg::ZELKORA_LISTE_TO_DLG, marked.size() == 1 ? marked.front() : nullptr);
    QString text = QStringLiteral("%1 gelesen, %2 geändert.")
                       .arg(GermanNumbers::counted(job->found(), "NFO-Datei", "NFO-Dateien"),
                            GermanNumbers::counted(job->changed(), "Eintrag", "Einträge"));
    // Unreadable files do not hide the result: the counts come first, then the list of failures.
    if (!job->failed().isEmpty()) {
        Prompt::warn(area.window, text + QStringLiteral("\n\nNicht lesbar:\n") + someOf(job->failed()));
        return;
    }
    Prompt::inform(area.window, QMessageBox::Information, text);
}

} // namespace

// The lambdas hold area by reference and run later, when a command is triggered or its state is
// queried. The CommandArea must therefore outlive the commands registered here.
void SidecarCommands::add(const CommandArea& area)
{
    CommandTable& c = area.commands;
    // Shared by the three commands to decide whether they are available. The export and import
    // functions still check for an empty list themselves, as they read the marked entries afresh.
    const auto marked = [&area] { return area.list.markedCount() > 0; };
    c.addWithText(cmd::ExportNfo, QStringLiteral("Als NFO-Dateien exportieren"), QStringLiteral("document-export"),
                  [&area] { exportSidecars(area, SidecarExportJob::Kind::Nfo); }, marked);
    c.setToolTip(cmd::ExportNfo, QStringLiteral("Beschreibung, Personen, Orte, Datum und Szenen als NFO-Datei neben "
                                                "jedes markierte Video, wie Kodi und Jellyfin sie lesen."));
    c.addWithText(cmd::ImportNfo, QStringLiteral("Texte aus NFO-Dateien übernehmen"), QStringLiteral("document-import"),
                  [&area] { importNfo(area); }, marked);
    c.setToolTip(cmd::ImportNfo, QStringLiteral("Die Texte der NFO-Dateien neben den markierten Videos übernehmen."));
    c.addWithText(cmd::ExportXmp, QStringLiteral("Als XMP-Dateien exportieren"), QStringLiteral("document-export"),
                  [&area] { exportSidecars(area, SidecarExportJob::Kind::Xmp); }, marked);
    c.setToolTip(cmd::ExportXmp, QStringLiteral("Beschreibung, Personen und Orte als Stichwörter, Datum und die erste "
                                                "GPS-Position als XMP-Datei neben jedes markierte Video (digiKam: "
                                                "NAME.EXT.xmp; Einstellung \"XmpNurName\" = 1: NAME.xmp)."));
    c.setReason({cmd::ExportNfo, cmd::ImportNfo, cmd::ExportXmp}, CommandTable::needsMarkedRows());
    const QString panel = QStringLiteral("Begleitdateien");
    area.places.put(panel, 10, cmd::ExportNfo, RibbonPlaces::Kind::Small);
    area.places.put(panel, 20, cmd::ImportNfo, RibbonPlaces::Kind::Small);
    area.places.put(panel, 30, cmd::ExportXmp, RibbonPlaces::Kind::Small);
}

} // namespace zelkora
