#include "RefreshCommands.h"

#include "history/ChangeRecorder.h"

#include "app/SettingsStore.h"
#include "app/StringTable.h"
#include "media/ListRefresh.h"
#include "media/MediaAnalysisJob.h"
#include "media/MediaInfoLibrary.h"
#include "jobs/WorkerCount.h"
#include "model/Broadcaster.h"
#include "model/CZelkoraDoc.h"
#include "widgets/CatalogList.h"
#include "widgets/CommandArea.h"
#include "widgets/CommandIds.h"
#include "widgets/CommandTable.h"
#include "widgets/JobRunner.h"
#include "widgets/Prompt.h"
#include "widgets/RibbonPlaces.h"

#include <QLabel>
#include <QSpinBox>

namespace zelkora {

namespace {

const QString kIni = QString::fromLatin1(SettingsStore::kIni);

bool buildMediaInfoOnAdd(const SettingsStore& settings)
{
    return settings.readInt(kIni, QString::fromLatin1(SettingsStore::kMediadatenBilden), 1) != 0;
}

} // namespace

void RefreshCommands::refresh(const CommandArea& area, const std::vector<CListData*>& entries, int mode)
{
    area.broadcaster.broadcast(Msg::ZELKORA_DLG_TO_LISTE);
    // Existence and dates are still refreshed without MediaInfo; the user hears why the
    // technical properties stay empty, once per session.
    static bool mediaInfoMissingTold = false;
    if ((mode & ListRefresh::RebuildMediaInfo) && !MediaInfoLibrary::instance().isAvailable() && !mediaInfoMissingTold) {
        mediaInfoMissingTold = true;
        Prompt::warn(area.window, MediaInfoLibrary::missingText());
    }
    // Files are read on every core; each row is stored and redrawn as its turn comes.
    auto job = std::make_shared<MediaAnalysisJob>(area.doc, entries, mode, WorkerCount::configured(area.settings));
    job->onStored = [&area](CListData* entry) { area.list.entryChanged(entry); };
    // One step for the run, holding the records and dates of the rows it changed.
    ChangeRecorder record(&area.history, QStringLiteral("Dateieigenschaften (%n)"),
                          EntryFields::MediaInfo | EntryFields::Date);
    record.before(entries);
    if (!entries.empty())
        area.jobs.runModal(job, QString());
    record.commit();
    area.broadcaster.broadcast(Msg::ZELKORA_LISTE_TO_DLG, area.list.markedCount() == 1 ? area.list.markedEntries().front() : nullptr);
    area.list.entriesChanged();
}

void RefreshCommands::afterAdding(const CommandArea& area, const CatalogList::Added& added)
{
    // Exactly the entries that came, whatever is marked now; one that is gone again (taken back
    // before its turn) is left out.
    std::vector<CListData*> entries;
    for (CListData* e : added.entries) {
        if (area.doc.contains(e))
            entries.push_back(e);
    }
    const bool readProperties = buildMediaInfoOnAdd(area.settings);
    refresh(area, entries, ListRefresh::DateFromFile | (readProperties ? ListRefresh::RebuildMediaInfo : 0));
    // They stay in the list: the user sees why and removes them, or keeps them.
    const QStringList problems =
        added.problems + (readProperties ? ListRefresh::withoutVideo(entries) : QStringList());
    if (problems.isEmpty())
        return;
    // The first lines in the box, all of them behind "Details".
    constexpr int kShown = 8;
    QString text = QStringLiteral("Nicht alles konnte aufgenommen oder gelesen werden:\n\n")
                   + problems.mid(0, kShown).join(QLatin1Char('\n'));
    if (problems.size() > kShown)
        text += QStringLiteral("\n… und %1 weitere (siehe Details).").arg(problems.size() - kShown);
    Prompt::warn(area.window, text, problems.join(QLatin1Char('\n')));
}

void RefreshCommands::add(const CommandArea& area)
{
    using K = RibbonPlaces::Kind;
    CommandTable& c = area.commands;
    c.add(cmd::RefreshProperties, QStringLiteral("view-refresh"), [&area] {
        const auto answer = Prompt::question(area.window, StringTable::text(424), QMessageBox::Yes | QMessageBox::No,
                                             QMessageBox::No);
        refresh(area, area.list.markedEntries(),
                ListRefresh::RebuildMediaInfo | (answer == QMessageBox::Yes ? ListRefresh::DateFromFile : 0));
    }, [&area] { return area.list.markedCount() > 0; });
    c.setReason(cmd::RefreshProperties, CommandTable::needsMarkedRows());
    area.places.put(QStringLiteral("Liste"), 10, cmd::RefreshProperties, K::Large);

    c.add(cmd::PropertiesOnAdding, QString(), [area] {
        area.settings.writeInt(kIni, QString::fromLatin1(SettingsStore::kMediadatenBilden), !buildMediaInfoOnAdd(area.settings));
    }, [] { return true; }, [area] { return buildMediaInfoOnAdd(area.settings); });
    area.places.put(QStringLiteral("Beim Hinzufügen von Dateien"), 10, cmd::PropertiesOnAdding, K::CheckBox);
    // How many files are read at once, beside the choice to read them at all; it applies to
    // "Dateieigenschaften aktualisieren" too.
    area.places.putWidget(QStringLiteral("Beim Hinzufügen von Dateien"), 20, [](QWidget* parent) {
        return new QLabel(QStringLiteral("Gleichzeitig lesen:"), parent);
    });
    area.places.putWidget(QStringLiteral("Beim Hinzufügen von Dateien"), 30, [area](QWidget* parent) {
        auto* jobs = new QSpinBox(parent);
        jobs->setObjectName(QStringLiteral("analysisJobs"));
        jobs->setRange(0, WorkerCount::kMax);
        jobs->setSpecialValueText(QStringLiteral("alle Kerne"));
        jobs->setSuffix(QStringLiteral(" Dateien"));
        jobs->setValue(WorkerCount::setting(area.settings));
        jobs->setToolTip(QStringLiteral("Wie viele Dateien beim Hinzufügen und beim Aktualisieren der "
                                        "Dateieigenschaften gleichzeitig gelesen werden. "
                                        "„alle Kerne“ liest so viele, wie der Rechner Prozessorkerne hat (%1).")
                             .arg(WorkerCount::machine()));
        QObject::connect(jobs, &QSpinBox::valueChanged, jobs, [area](int n) {
            WorkerCount::setSetting(area.settings, n);
        });
        return jobs;
    });
}

} // namespace zelkora
