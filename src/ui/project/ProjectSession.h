#pragma once

#include "app/RecentProjects.h"
#include "persistence/RecoveryStore.h"

#include <QObject>
#include <QPointer>
#include <memory>

class QWidget;

namespace zelkora {

class Broadcaster;
class CZelkoraDoc;
class JobRunner;
class JobThread;
class ProjectSafety;
class RecoveryKeeper;
class SettingsStore;
class UndoHistory;

// The open project's life: new, open, save, save under another name, the question before a
// modified project is left, the lock file and the changed-on-disk stamp, recovery copies and
// their offer at start, the undo history, the read-only state and the recent projects. The main
// window shows what happens here; it keeps no project state of its own.
class ProjectSession : public QObject
{
    Q_OBJECT
public:
    // window: the parent of every question (the session is owned by its window, not its child);
    // recoveryFolder: where the copies live.
    ProjectSession(CZelkoraDoc& doc, Broadcaster& broadcaster, SettingsStore& settings, QWidget* window,
                   const QString& recoveryFolder);
    ~ProjectSession() override;

    bool newProject();
    bool open(const QString& path);
    // "Öffnen": asks to save a modified project, then for the file.
    bool chooseAndOpen();
    bool save();
    bool saveAs();
    // Asks whether to save a modified project; false when the user cancels.
    bool saveModified();
    // At start: offers the recovery copies that ended programs left; true when one was
    // restored (it is then the open, modified project, with its original's path).
    bool offerRecovery();
    // asCopy: as a project of its own, without a path, leaving the original untouched.
    bool restoreRecovery(const RecoveryStore::Copy& copy, bool asCopy = false);
    // The window closes (after the save question): lock released, copy removed, recent list kept.
    void close();

    // Where opening reads a project's entries on a worker (none: opening reads them at once).
    void setJobs(JobRunner* jobs) { m_jobs = jobs; }
    // While projectChanged() of an opening is delivered: the reading of the entries, which
    // may still run (the window shows the search dialog meanwhile), and their count.
    JobThread* reading() const;
    int readingCount() const { return m_readingCount; }

    bool isReadOnly() const;
    RecoveryKeeper& recovery() { return *m_recovery; }
    UndoHistory& history() { return *m_history; }
    const RecentProjects& recent() const { return m_recent; }

Q_SIGNALS:
    // Another project (or none) is open now: the list shows it from its start.
    void projectChanged();
    // The project was saved: title and states follow.
    void saved();
    // The list of recent projects changed.
    void recentChanged();

private:
    bool load(const QString& path);
    bool saveTo(const QString& path);
    void remember(const QString& path, bool opened);

    CZelkoraDoc& m_doc;
    SettingsStore& m_settings;
    QWidget* m_window;
    std::unique_ptr<ProjectSafety> m_safety;
    UndoHistory* m_history;
    RecoveryKeeper* m_recovery;
    RecentProjects m_recent;
    JobRunner* m_jobs = nullptr;
    QPointer<JobThread> m_reading;
    int m_readingCount = 0;
};

} // namespace zelkora
