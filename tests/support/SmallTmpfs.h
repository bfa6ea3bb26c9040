#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace zelkora::test {

// A real, small file system for the cases a full disk brings: a tmpfs of the given size,
// mounted (as root) in a mount namespace of this test process where possible, so nothing is
// left mounted even when a test dies. skipReason() says why it could not be had.
class SmallTmpfs
{
public:
    explicit SmallTmpfs(qint64 bytes)
    {
        if (::geteuid() != 0) {
            m_skip = QStringLiteral("a tmpfs can only be mounted as root");
            return;
        }
        privateMounts();
        const QByteArray options = "size=" + QByteArray::number(bytes);
        if (::mount("zelkora-test", QFile::encodeName(m_dir.path()).constData(), "tmpfs", 0,
                    options.constData()) != 0) {
            m_skip = QStringLiteral("mounting a tmpfs failed: ") + QString::fromLocal8Bit(std::strerror(errno));
            return;
        }
        m_mounted = true;
    }
    ~SmallTmpfs()
    {
        for (const QByteArray& target : m_binds)
            ::umount2(target.constData(), MNT_DETACH);
        if (m_mounted)
            ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    }
    SmallTmpfs(const SmallTmpfs&) = delete;
    SmallTmpfs& operator=(const SmallTmpfs&) = delete;

    bool ok() const { return m_mounted; }
    QString skipReason() const { return m_skip; }
    QString path(const QString& name = {}) const
    {
        return name.isEmpty() ? m_dir.path() : m_dir.path() + QLatin1Char('/') + name;
    }

    // Fills the file system to the last byte with the file "Füller".
    void fill() const
    {
        const int fd = ::open(QFile::encodeName(path(QStringLiteral("Füller"))).constData(),
                              O_WRONLY | O_CREAT | O_APPEND, 0644);
        static const char block[4096] = {};
        for (size_t size = sizeof block; fd >= 0 && size > 0;) {
            if (::write(fd, block, size) < 0)
                size /= 2; // the last blocks in smaller pieces, down to single bytes
        }
        if (fd >= 0)
            ::close(fd);
    }

    // Mounts source over target (both files): renaming onto target then fails with EBUSY.
    bool bindOver(const QString& source, const QString& target)
    {
        const QByteArray t = QFile::encodeName(target);
        if (::mount(QFile::encodeName(source).constData(), t.constData(), nullptr, MS_BIND, nullptr) != 0)
            return false;
        m_binds.append(t);
        return true;
    }

private:
    static void privateMounts()
    {
        static const bool done = [] {
            if (::unshare(CLONE_NEWNS) != 0)
                return false;
            return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        }();
        (void)done;
    }

    QTemporaryDir m_dir;
    QList<QByteArray> m_binds;
    QString m_skip;
    bool m_mounted = false;
};

} // namespace zelkora::test
