#include "FileBytes.h"
#include "RecoveryFixtures.h"
#include "persistence/ProjectLock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace zelkora;

namespace {

QString lockLine(qint64 pid)
{
    const ProjectLock::Holder me = ProjectLock::thisProcess();
    return QStringLiteral(",Anna Berg,%1,14.12.2026 09:15:00,%2;").arg(me.host).arg(pid);
}

} // namespace

// Whatever lies under the lock file's name: a lock of ours is judged by its holder, anything
// else (another program's file, a folder, a pipe, a link) is held by someone we do not know and
// is never removed or written, not even by force. None of them makes the program wait.
TEST(ProjectLock, WhatLiesUnderTheLockName)
{
    enum Make { Line, Text, Empty, Folder, Fifo, Link };
    struct Case
    {
        const char* what;
        Make make;
        qint64 pid; // for Line
        ProjectLock::Outcome outcome, forced;
        bool foreign;
    };
    const qint64 gone = test::endedPid();
    const Case cases[] = {
        {"a live process of this machine", Line, qint64(::getpid()) + 0, ProjectLock::HeldByOther, ProjectLock::Taken, false},
        {"a live process of another user", Line, 1, ProjectLock::HeldByOther, ProjectLock::Taken, false},
        {"a process that has ended", Line, gone, ProjectLock::Taken, ProjectLock::Taken, false},
        {"another program's text", Text, 0, ProjectLock::HeldByOther, ProjectLock::NotPossible, true},
        {"an empty file", Empty, 0, ProjectLock::HeldByOther, ProjectLock::NotPossible, true},
        {"a folder", Folder, 0, ProjectLock::HeldByOther, ProjectLock::NotPossible, true},
        {"a named pipe", Fifo, 0, ProjectLock::HeldByOther, ProjectLock::NotPossible, true},
        {"a link to a file", Link, 0, ProjectLock::HeldByOther, ProjectLock::NotPossible, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString project = dir.filePath(QStringLiteral("p.zkat"));
        QFile(project).open(QIODevice::WriteOnly);
        const QString lock = ProjectLock::lockPath(project);
        const QString target = dir.filePath(QStringLiteral("ziel.txt"));
        QFile t(target);
        ASSERT_TRUE(t.open(QIODevice::WriteOnly));
        t.write("Ziel");
        t.close();
        // This test process stands for a live holder of another program: its pid, not ours.
        const qint64 pid = c.pid == qint64(::getpid()) ? qint64(::getppid()) : c.pid;
        const auto make = [&] {
            QFile::remove(lock);
            QDir(lock).removeRecursively();
            switch (c.make) {
            case Line: {
                QFile f(lock);
                f.open(QIODevice::WriteOnly);
                f.write(lockLine(pid).toUtf8());
                break;
            }
            case Text: {
                QFile f(lock);
                f.open(QIODevice::WriteOnly);
                f.write("lock of some editor 4711\n");
                break;
            }
            case Empty: QFile(lock).open(QIODevice::WriteOnly); break;
            case Folder: QDir().mkpath(lock); break;
            case Fifo: ASSERT_EQ(::mkfifo(QFile::encodeName(lock).constData(), 0644), 0); break;
            case Link: ASSERT_TRUE(QFile::link(target, lock)); break;
            }
        };
        make();
        const QByteArray before = c.make == Text || c.make == Line ? test::fileBytes(lock) : QByteArray();
        ProjectLock::Holder holder;
        EXPECT_FALSE(ProjectLock::read(project, &holder) && c.foreign);
        ProjectLock first;
        EXPECT_EQ(first.acquire(project, &holder), c.outcome);
        EXPECT_EQ(holder.foreign, c.foreign && c.outcome == ProjectLock::HeldByOther);
        if (c.outcome == ProjectLock::HeldByOther && !c.foreign)
            EXPECT_EQ(holder.pid, pid);
        if (c.foreign) {
            EXPECT_TRUE(ProjectLock::heldText(project, holder).contains(QStringLiteral("nicht von Zelkora")));
            EXPECT_TRUE(QFileInfo(lock).exists() || QFileInfo(lock).isSymLink());
            if (c.make == Text)
                EXPECT_EQ(test::fileBytes(lock), before);
        }
        first.release();
        make();
        ProjectLock forced;
        EXPECT_EQ(forced.acquire(project, nullptr, true), c.forced);
        forced.release();
        if (c.foreign) {
            EXPECT_TRUE(QFileInfo(lock).exists() || QFileInfo(lock).isSymLink());
            EXPECT_EQ(QFileInfo(lock).isDir(), c.make == Folder);
            EXPECT_EQ(QFileInfo(lock).isSymLink(), c.make == Link);
            if (c.make == Text)
                EXPECT_EQ(test::fileBytes(lock), before);
        } else {
            EXPECT_FALSE(QFileInfo::exists(lock)); // ours, and gone with the release
        }
        EXPECT_EQ(test::fileBytes(target), QByteArray("Ziel"));
    }
}

// A project reached through a link and the project itself have one lock, beside the real file.
TEST(ProjectLock, ALinkedProjectSharesTheLockOfTheRealFile)
{
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath(QStringLiteral("real")));
    QDir().mkpath(dir.filePath(QStringLiteral("other")));
    const QString real = dir.filePath(QStringLiteral("real/p.zkat"));
    const QString link = dir.filePath(QStringLiteral("other/p.zkat"));
    QFile(real).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QFile::link(real, link));
    EXPECT_EQ(ProjectLock::lockPath(link), ProjectLock::lockPath(real));
    EXPECT_TRUE(ProjectLock::lockPath(link).startsWith(QFileInfo(real).canonicalPath() + QLatin1Char('/')));
    // A folder reached through a link too, and a project not saved yet.
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("real")), dir.filePath(QStringLiteral("alias"))));
    EXPECT_EQ(ProjectLock::lockPath(dir.filePath(QStringLiteral("alias/neu.zkat"))),
              ProjectLock::lockPath(dir.filePath(QStringLiteral("real/neu.zkat"))));

    ProjectLock viaLink;
    ASSERT_EQ(viaLink.acquire(link), ProjectLock::Taken);
    // Another process that names the real file meets that lock.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ProjectLock other;
        ::_exit(other.acquire(real) == ProjectLock::HeldByOther ? 0 : 1);
    }
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    viaLink.release();
    EXPECT_FALSE(QFileInfo::exists(ProjectLock::lockPath(real)));
}

// A stale lock and several writers starting at the same moment: exactly one of them takes it,
// every time.
TEST(ProjectLock, OneWriterTakesAStaleLock)
{
    QTemporaryDir dir;
    const QString project = dir.filePath(QStringLiteral("p.zkat"));
    QFile(project).open(QIODevice::WriteOnly);
    const qint64 gone = test::endedPid();
    constexpr int kWriters = 4;
    for (int round = 0; round < 25; ++round) {
        QFile stale(ProjectLock::lockPath(project));
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write(lockLine(gone).toUtf8());
        stale.close();
        int start[2], results[2], hold[2];
        ASSERT_EQ(::pipe(start), 0);
        ASSERT_EQ(::pipe(results), 0);
        ASSERT_EQ(::pipe(hold), 0);
        pid_t children[kWriters];
        for (pid_t& child : children) {
            child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                ::prctl(PR_SET_PDEATHSIG, SIGKILL); // never outlives a test that failed
                ::close(start[1]);
                ::close(hold[1]);
                char go;
                (void)::read(start[0], &go, 1); // all begin when the pipe closes
                ProjectLock lock;
                const char outcome = char('0' + lock.acquire(project));
                (void)::write(results[1], &outcome, 1);
                (void)::read(hold[0], &go, 1); // the lock is held until every writer has tried
                ::_exit(0);
            }
        }
        ::close(start[0]);
        ::close(hold[0]);
        ::close(results[1]);
        ::close(start[1]);
        int taken = 0;
        for (int i = 0; i < kWriters; ++i) {
            char outcome = 0;
            ASSERT_EQ(::read(results[0], &outcome, 1), 1);
            taken += outcome == char('0' + ProjectLock::Taken);
        }
        ::close(hold[1]);
        ::close(results[0]);
        for (pid_t child : children)
            ::waitpid(child, nullptr, 0);
        ASSERT_EQ(taken, 1) << "round " << round;
    }
}

// A lock of a process of this machine that lives counts as held, also when it is another
// user's (kill answers EPERM, not "no such process"); a lock of an ended process is stale.
TEST(ProjectLock, AnotherUsersLiveProcessHoldsTheLock)
{
    ProjectLock::Holder other = ProjectLock::thisProcess();
    other.pid = 1; // init: alive, and root's
    if (::geteuid() != 0) {
        EXPECT_TRUE(ProjectLock::isLive(other));
    } else {
        // As root every process may be signalled: the question is asked as user nobody.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(2);
            ::_exit(ProjectLock::isLive(other) ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        if (WEXITSTATUS(status) == 2)
            GTEST_SKIP() << "this root may not become another user";
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    other.pid = test::endedPid();
    EXPECT_FALSE(ProjectLock::isLive(other));
}
