#pragma once

#include <QDateTime>
#include <QString>

namespace zelkora {

// The lock file beside a project while a program works on it: ".~lock.NAME.zkat#", in the form
// office programs use (",USER,HOST,TIME,PID;"), so that a user recognises it. It lies beside the
// real file (links resolved), so that every name of one project meets the same lock. Its holder
// keeps an flock on it while it lives: a lock nobody holds whose process no longer runs on this
// machine is stale and taken over without a word, by exactly one of several programs starting
// at once; a lock on another machine cannot be checked and counts as held. A file of that name
// that is not a lock of ours (another program's, a folder, a pipe) is never removed or written:
// it counts as held.
class ProjectLock
{
public:
    struct Holder
    {
        QString user;
        QString host;
        qint64 pid = 0;
        QDateTime since;
        bool foreign = false; // not a lock line of ours, or not a plain file
    };
    enum Outcome {
        Taken,       // the lock is ours now
        HeldByOther, // a live lock of another process: *holder says whose
        NotPossible, // the folder takes no lock file (a read-only share): go on without one
    };

    ProjectLock() = default;
    ~ProjectLock() { release(); }
    ProjectLock(const ProjectLock&) = delete;
    ProjectLock& operator=(const ProjectLock&) = delete;

    static QString lockPath(const QString& project);
    // The holder named in the lock file beside the project, when there is one that can be read.
    static bool read(const QString& project, Holder* holder);
    // Whether the holder's process still runs (on another machine: assumed).
    static bool isLive(const Holder& holder);
    // The holder as this process.
    static Holder thisProcess();

    // Takes the project's lock; force takes it from a live holder too (a foreign file stays as it
    // is: then NotPossible). A lock held before is given back first.
    Outcome acquire(const QString& project, Holder* holder = nullptr, bool force = false);
    // Removes the lock file when it is still ours.
    void release();
    bool holds() const { return !m_project.isEmpty(); }

    // "„NAME“ wird seit ZEIT von BENUTZER auf RECHNER bearbeitet."
    static QString heldText(const QString& project, const Holder& holder);

private:
    QString m_project;
    QByteArray m_lockFile; // the lock file's path, taken when it was acquired
    int m_fd = -1;         // open, with an flock, while held
};

} // namespace zelkora
