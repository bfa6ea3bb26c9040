#include "ProjectLock.h"

#include "platform/LocalPath.h"

#include <QFileInfo>
#include <QHostInfo>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

namespace zelkora {

namespace {

const char* const kTimeFormat = "dd.MM.yyyy HH:mm:ss";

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

// Creates the lock file only when there is none; errno tells why not.
bool createExclusive(const QString& path, const QByteArray& line)
{
    const int fd = ::open(LocalPath::encode(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool ok = ::write(fd, line.constData(), size_t(line.size())) == line.size();
    ::close(fd);
    if (!ok)
        ::unlink(LocalPath::encode(path).constData());
    return ok;
}

} // namespace

QString ProjectLock::lockPath(const QString& project)
{
    const QFileInfo info(project);
    return info.absolutePath() + QStringLiteral("/.~lock.") + info.fileName() + QLatin1Char('#');
}

bool ProjectLock::read(const QString& project, Holder* holder)
{
    const int fd = ::open(LocalPath::encode(lockPath(project)).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char buffer[1024];
    const ssize_t n = ::read(fd, buffer, sizeof buffer - 1);
    ::close(fd);
    if (n <= 0)
        return false;
    QString line = QString::fromUtf8(buffer, int(n)).trimmed();
    if (line.endsWith(QLatin1Char(';')))
        line.chop(1);
    const QStringList fields = line.split(QLatin1Char(','));
    if (fields.size() < 5)
        return false;
    holder->user = fields[1];
    holder->host = fields[2];
    holder->since = QDateTime::fromString(fields[3], QString::fromLatin1(kTimeFormat));
    holder->pid = fields[4].toLongLong();
    return true;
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
    const QString path = lockPath(project);
    const Holder me = thisProcess();
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (createExclusive(path, lineOf(me))) {
            m_project = project;
            return Taken;
        }
        if (errno != EEXIST)
            return NotPossible;
        Holder other;
        const bool readable = read(project, &other);
        const bool mine = readable && other.host == me.host && other.pid == me.pid;
        if (readable && !mine && isLive(other) && !force) {
            if (holder)
                *holder = other;
            return HeldByOther;
        }
        // Stale, ours from before, unreadable, or taken by force: replaced.
        ::unlink(LocalPath::encode(path).constData());
    }
    return NotPossible;
}

void ProjectLock::release()
{
    if (m_project.isEmpty())
        return;
    Holder h;
    const Holder me = thisProcess();
    if (read(m_project, &h) && h.host == me.host && h.pid == me.pid)
        ::unlink(LocalPath::encode(lockPath(m_project)).constData());
    m_project.clear();
}

QString ProjectLock::heldText(const QString& project, const Holder& holder)
{
    const QString since = holder.since.isValid() ? holder.since.toString(QStringLiteral("dd.MM.yyyy HH:mm")) : QStringLiteral("?");
    return QStringLiteral("„%1“ wird seit %2 von %3 auf %4 bearbeitet.")
        .arg(QFileInfo(project).fileName(), since, holder.user, holder.host);
}

} // namespace zelkora
