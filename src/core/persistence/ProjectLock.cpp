#include "ProjectLock.h"

#include "platform/LocalPath.h"

#include <QFileInfo>
#include <QHostInfo>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelkora {

namespace {

const char* const kTimeFormat = "dd.MM.yyyy HH:mm:ss";
constexpr int kAttempts = 20;

QString userName()
{
    if (const passwd* pw = ::getpwuid(::getuid())) {
        const QString full = QString::fromLocal8Bit(pw->pw_gecos).section(QLatin1Char(','), 0, 0).trimmed();
        return full.isEmpty() ? QString::fromLocal8Bit(pw->pw_name) : full;
    }
    return qEnvironmentVariable("USER");
}

// Commas and semicolons separate the fields: none inside one.
QString field(QString text) { return text.replace(QLatin1Char(','), QLatin1Char(' ')).replace(QLatin1Char(';'), QLatin1Char(' ')); }

QByteArray lineOf(const ProjectLock::Holder& h)
{
    return QStringLiteral(",%1,%2,%3,%4;")
        .arg(field(h.user), field(h.host), h.since.toString(QString::fromLatin1(kTimeFormat)))
        .arg(h.pid)
        .toUtf8();
}

bool parseLine(const QByteArray& bytes, ProjectLock::Holder* holder)
{
    QString line = QString::fromUtf8(bytes).trimmed();
    if (!line.endsWith(QLatin1Char(';')))
        return false;
    line.chop(1);
    const QStringList fields = line.split(QLatin1Char(','));
    bool number = false;
    const qint64 pid = fields.size() == 5 ? fields[4].toLongLong(&number) : 0;
    if (fields.size() != 5 || !fields[0].isEmpty() || !number)
        return false;
    holder->user = fields[1];
    holder->host = fields[2];
    holder->since = QDateTime::fromString(fields[3], QString::fromLatin1(kTimeFormat));
    holder->pid = pid;
    holder->foreign = false;
    return true;
}

// The first KiB of an open lock file.
QByteArray contentOf(int fd)
{
    char buffer[1024];
    const ssize_t n = ::pread(fd, buffer, sizeof buffer, 0);
    return n > 0 ? QByteArray(buffer, int(n)) : QByteArray();
}

bool sameFile(int fd, const QByteArray& path)
{
    struct stat open, named;
    return ::fstat(fd, &open) == 0 && ::lstat(path.constData(), &named) == 0 && open.st_dev == named.st_dev
           && open.st_ino == named.st_ino;
}

ProjectLock::Holder foreignHolder()
{
    ProjectLock::Holder h;
    h.foreign = true;
    return h;
}

} // namespace

QString ProjectLock::lockPath(const QString& project)
{
    // Beside the real file: a link to the project and the project itself share one lock.
    const QByteArray encoded = LocalPath::encode(QFileInfo(project).absoluteFilePath());
    char resolved[PATH_MAX];
    QString real = ::realpath(encoded.constData(), resolved) ? LocalPath::decode(QByteArray(resolved)) : QString();
    if (real.isEmpty()) {
        // Not there yet (saved under a new name): its folder resolved.
        const QFileInfo info(LocalPath::decode(encoded));
        const QByteArray folder = LocalPath::encode(info.absolutePath());
        real = (::realpath(folder.constData(), resolved) ? LocalPath::decode(QByteArray(resolved)) : info.absolutePath())
               + QLatin1Char('/') + info.fileName();
    }
    const QFileInfo info(real);
    QString folder = info.absolutePath();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + QStringLiteral(".~lock.") + info.fileName() + QLatin1Char('#');
}

bool ProjectLock::read(const QString& project, Holder* holder)
{
    // Never blocks on a pipe and never follows a link: only a plain file is a lock.
    const int fd = ::open(LocalPath::encode(lockPath(project)).constData(),
                          O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return false;
    struct stat st;
    const bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && parseLine(contentOf(fd), holder);
    ::close(fd);
    return ok;
}

bool ProjectLock::isLive(const Holder& holder)
{
    if (holder.host != QHostInfo::localHostName())
        return true;
    if (holder.pid <= 0)
        return false;
    return ::kill(pid_t(holder.pid), 0) == 0 || errno == EPERM;
}

ProjectLock::Holder ProjectLock::thisProcess()
{
    return {userName(), QHostInfo::localHostName(), qint64(::getpid()), QDateTime::currentDateTime()};
}

ProjectLock::Outcome ProjectLock::acquire(const QString& project, Holder* holder, bool force)
{
    release();
    const QByteArray path = LocalPath::encode(lockPath(project));
    const Holder me = thisProcess();
    const auto held = [&](const Holder& other) {
        if (holder)
            *holder = other;
        return HeldByOther;
    };
    // A few rounds: a lock file that was removed or replaced between opening and locking it is
    // opened again.
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const int flags = O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
        int fd = ::open(path.constData(), flags | O_CREAT | O_EXCL, 0644);
        const bool created = fd >= 0;
        if (fd < 0 && errno == EEXIST)
            fd = ::open(path.constData(), flags);
        if (fd < 0) {
            if (errno == ENOENT)
                continue; // removed between the two tries
            if (errno == ELOOP || errno == EISDIR || errno == ENXIO || errno == ETXTBSY)
                return force ? NotPossible : held(foreignHolder()); // a link, a folder, a socket
            // A folder we may not write into (a read-only share): a lock of another program
            // there is still respected.
            Holder other;
            if (read(project, &other) && isLive(other) && !force)
                return held(other);
            return NotPossible;
        }
        struct stat st;
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            return force ? NotPossible : held(foreignHolder()); // a pipe or a device
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            // A live program holds it.
            Holder other;
            if (!parseLine(contentOf(fd), &other))
                other = foreignHolder();
            if (!force) {
                ::close(fd);
                return held(other);
            }
            // Taken by force: the holder keeps its own file, which no longer has the name.
            if (!other.foreign && sameFile(fd, path))
                ::unlink(path.constData());
            ::close(fd);
            if (other.foreign)
                return NotPossible;
            continue;
        }
        if (!sameFile(fd, path)) {
            ::close(fd); // removed or replaced meanwhile: that name is someone else's now
            continue;
        }
        const QByteArray content = contentOf(fd);
        if (content.isEmpty() && !created) {
            // Another program has just made it and not written its line yet, or it is a file
            // of some other kind: looked at again in a moment, then counted as foreign.
            ::close(fd);
            if (attempt + 1 == kAttempts)
                return force ? NotPossible : held(foreignHolder());
            ::usleep(5000);
            continue;
        }
        if (!content.isEmpty()) {
            Holder other;
            if (!parseLine(content, &other)) {
                ::close(fd);
                return force ? NotPossible : held(foreignHolder());
            }
            const bool mine = other.host == me.host && other.pid == me.pid;
            // Nobody holds the file: a live process named in it is one that does not take
            // flocks (another machine, an older program), and is respected all the same.
            if (!mine && isLive(other) && !force) {
                ::close(fd);
                return held(other);
            }
        }
        const QByteArray line = lineOf(me);
        if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, line.constData(), size_t(line.size()), 0) != line.size()) {
            if (created)
                ::unlink(path.constData());
            ::close(fd);
            return NotPossible;
        }
        m_fd = fd;
        m_lockFile = path;
        m_project = project;
        return Taken;
    }
    return NotPossible;
}

void ProjectLock::release()
{
    if (m_project.isEmpty())
        return;
    // Only while the name is still our file: a program that took the lock by force has its own.
    if (m_fd >= 0 && sameFile(m_fd, m_lockFile))
        ::unlink(m_lockFile.constData());
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_lockFile.clear();
    m_project.clear();
}

QString ProjectLock::heldText(const QString& project, const Holder& holder)
{
    if (holder.foreign)
        return QStringLiteral("„%1“ ist gesperrt: neben dem Projekt liegt „%2“, das nicht von Zelkora stammt.")
            .arg(QFileInfo(project).fileName(), QFileInfo(lockPath(project)).fileName());
    const QString since = holder.since.isValid() ? holder.since.toString(QStringLiteral("dd.MM.yyyy HH:mm")) : QStringLiteral("?");
    return QStringLiteral("„%1“ wird seit %2 von %3 auf %4 bearbeitet.")
        .arg(QFileInfo(project).fileName(), since, holder.user, holder.host);
}

} // namespace zelkora
