#include "AtomicFile.h"

#include "platform/LocalPath.h"
#include "platform/SystemError.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelkora {

namespace {

// The path with every link resolved where the file exists, so that saving through a link
// replaces the linked file and keeps the link.
QByteArray resolvedTarget(const QByteArray& path)
{
    struct stat st;
    if (::lstat(path.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
        return path;
    char resolved[PATH_MAX];
    if (::realpath(path.constData(), resolved))
        return QByteArray(resolved);
    return path;
}

QByteArray folderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

} // namespace

AtomicFile::AtomicFile(const QString& path, QObject* parent)
    : QIODevice(parent), m_path(path), m_target(resolvedTarget(LocalPath::encode(path)))
{
}

AtomicFile::~AtomicFile()
{
    discard();
}

void AtomicFile::fail(int error)
{
    if (m_error == 0)
        m_error = error ? error : EIO;
    setErrorString(SystemError::text(m_error));
}

QByteArray AtomicFile::tempPrefix(const QByteArray& target)
{
    // ".NAME.zelkora-tmp-": the infix is ours alone, so that the clean-up never takes an editor's
    // ".NAME.swp", a backup ".NAME.bak" or rsync's ".NAME.Ab12Cd" for a file we left.
    const qsizetype slash = target.lastIndexOf('/');
    return (slash < 0 ? QByteArray() : target.left(slash + 1)) + '.' + target.mid(slash + 1) + kTempInfix;
}

bool AtomicFile::isTempName(const QByteArray& name, const QByteArray& target)
{
    const QByteArray start = '.' + target + kTempInfix;
    if (!name.startsWith(start))
        return false;
    const QByteArray random = name.mid(start.size());
    return random.size() >= 1 && random.size() <= kRandomDigits
           && std::all_of(random.begin(), random.end(), [](char c) {
                  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z');
              });
}

namespace {

// Removes folder/name when nobody holds a lock on it: the writer that made it is gone.
bool removeUnheld(const QByteArray& folder, const QByteArray& name)
{
    const QByteArray candidate = folder + (folder.endsWith('/') ? "" : "/") + name;
    const int fd = ::open(candidate.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat st;
    // A lock we get means its writer is gone; a live writer's file is left alone.
    const bool removed = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0
                         && ::unlink(candidate.constData()) == 0;
    ::close(fd);
    return removed;
}

template<typename Wanted>
int removeUnheldIn(const QByteArray& folder, Wanted wanted)
{
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return 0;
    int removed = 0;
    while (const dirent* item = ::readdir(dir)) {
        const QByteArray name(item->d_name);
        if (wanted(name) && removeUnheld(folder, name))
            ++removed;
    }
    ::closedir(dir);
    return removed;
}

} // namespace

int AtomicFile::removeStale(const QString& path)
{
    const QByteArray resolved = resolvedTarget(LocalPath::encode(path));
    const qsizetype slash = resolved.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : resolved.left(std::max<qsizetype>(slash, 1));
    const QByteArray target = resolved.mid(slash + 1);
    return removeUnheldIn(folder, [&target](const QByteArray& name) { return isTempName(name, target); });
}

int AtomicFile::removeStaleIn(const QString& folder)
{
    return removeUnheldIn(LocalPath::encode(folder), [](const QByteArray& name) {
        const qsizetype infix = name.lastIndexOf(kTempInfix);
        return name.startsWith('.') && infix > 1 && isTempName(name, name.mid(1, infix - 1));
    });
}

QString AtomicFile::errorText() const
{
    return SystemError::text(m_error);
}

bool AtomicFile::open(OpenMode mode)
{
    if ((mode & ReadWrite) != WriteOnly || m_fd >= 0)
        return false;
    struct stat target;
    const bool exists = ::stat(m_target.constData(), &target) == 0;
    if (exists && S_ISDIR(target.st_mode)) {
        fail(EISDIR);
        return false;
    }
    if (exists && !S_ISREG(target.st_mode)) {
        // A device or a pipe (/dev/stdout, a FIFO) is written to directly: renaming a file over
        // it would replace the device node itself.
        m_fd = ::open(m_target.constData(), O_WRONLY | O_CLOEXEC);
        if (m_fd < 0) {
            fail(errno);
            return false;
        }
        m_direct = true;
        m_error = 0;
        return QIODevice::open(WriteOnly | Unbuffered);
    }
    const QByteArray prefix = tempPrefix(m_target);
    // A new name each try; the kernel applies the user's umask to 0666, as for any new file.
    for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
        m_temp = prefix + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
        m_fd = ::open(m_temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd < 0 && errno != EEXIST)
            break;
    }
    if (m_fd < 0) {
        fail(errno);
        m_temp.clear();
        return false;
    }
    // Held until the process ends: a temporary file nobody holds was left by a writer that died.
    ::flock(m_fd, LOCK_EX | LOCK_NB);
    // The new file keeps the old one's permissions and, where allowed, its owner.
    if (exists) {
        ::fchmod(m_fd, target.st_mode & 07777);
        if (::fchown(m_fd, target.st_uid, target.st_gid) != 0) {
            // Not permitted for another owner's file: the saving user owns the new one.
        }
    }
    m_error = 0;
    return QIODevice::open(WriteOnly | Unbuffered);
}

qint64 AtomicFile::writeData(const char* data, qint64 size)
{
    if (m_fd < 0 || m_error)
        return -1;
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::write(m_fd, data + done, size_t(size - done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail(errno);
            return -1;
        }
        if (n == 0) {
            fail(ENOSPC);
            return -1;
        }
        done += n;
    }
    return done;
}

bool AtomicFile::commit()
{
    if (m_fd < 0)
        return false;
    if (!m_error && !m_direct && ::fsync(m_fd) != 0 && errno != EINVAL)
        fail(errno);
    // close() reports late write errors of network file systems.
    if (::close(m_fd) != 0 && !m_error && errno != EINTR)
        fail(errno);
    m_fd = -1;
    QIODevice::close();
    if (m_direct)
        return !m_error;
    if (!m_error && ::rename(m_temp.constData(), m_target.constData()) != 0)
        fail(errno);
    if (m_error) {
        discard();
        return false;
    }
    m_temp.clear();
    // The new name itself reaches the disk only with its folder.
    const int dir = ::open(folderOf(m_target).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

void AtomicFile::cancelWriting()
{
    discard();
}

void AtomicFile::discard()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temp.isEmpty()) {
        ::unlink(m_temp.constData());
        m_temp.clear();
    }
    if (isOpen())
        QIODevice::close();
}

QString AtomicFile::saveFailedText(const QString& path, const QString& reason)
{
    return QStringLiteral("Die Datei „%1“ kann nicht gespeichert werden.\n%2")
        .arg(QDir::toNativeSeparators(path), reason);
}

} // namespace zelkora
