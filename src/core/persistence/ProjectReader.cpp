/*
 * Reads a project through an ArchiveReader: opening checks the file and reads the header, then
 * each next() yields one entry until the header's count is reached. Archive reads run inside
 * guarded(), which turns three kinds of exception into a German m_error and drops the archive. A
 * null from next() therefore means either the end or a failure, and failed() tells which.
 */
#include "ProjectReader.h"

#include "archive/ArchiveEofError.h"
#include "archive/ArchiveReader.h"
#include "ProjectFile.h"
#include "platform/LocalPath.h"
#include "platform/SystemError.h"

#include <QDir>

#include <cerrno>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace zelkora {

ProjectReader::ProjectReader() = default;
ProjectReader::~ProjectReader() = default;

namespace {

QString cannotOpenText(const QString& path, int error)
{
    return QStringLiteral("Die Datei „%1“ kann nicht geöffnet werden.\n%2")
        .arg(QDir::toNativeSeparators(path), SystemError::text(error));
}

} // namespace

QString ProjectReader::openForReading(QFile& file, const QString& path, bool pipesToo)
{
    // A failing stat is not reported here: the open below then fails too and supplies the reason.
    const QByteArray name = LocalPath::encode(path);
    struct stat st;
    if (::stat(name.constData(), &st) == 0 && !S_ISREG(st.st_mode) && !(pipesToo && S_ISFIFO(st.st_mode))) {
        if (S_ISDIR(st.st_mode))
            return QStringLiteral("„%1“ ist ein Ordner, keine Datei.").arg(QDir::toNativeSeparators(path));
        return QStringLiteral("„%1“ ist keine gewöhnliche Datei (sondern ein Gerät, eine Pipe oder ein "
                              "Socket) und wird nicht gelesen.")
            .arg(QDir::toNativeSeparators(path));
    }
    // Opened here rather than by QFile, so that the reason is the system's own.
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return cannotOpenText(path, errno);
    // From here the QFile owns the descriptor and closes it; when it refuses, the descriptor is
    // still ours to close.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return cannotOpenText(path, EIO);
    }
    return {};
}

template<typename F>
bool ProjectReader::guarded(F&& read)
{
    try {
        read();
        return true;
    } catch (const ArchiveEofError&) {
        m_error = QStringLiteral("Beim Lesen der Datei „%1“ trat ein unerwartetes Dateiende auf. "
                                 "Die Datei ist beschädigt oder kein Zelkora-Projekt.")
                      .arg(QDir::toNativeSeparators(m_path));
    } catch (const std::bad_alloc&) {
        m_error = QStringLiteral("Die Datei „%1“ ist beschädigt oder kein Zelkora-Projekt: eine "
                                 "Längenangabe darin verlangt mehr Arbeitsspeicher, als frei ist.")
                      .arg(QDir::toNativeSeparators(m_path));
    } catch (const std::length_error&) {
        m_error = QStringLiteral("Die Datei „%1“ ist beschädigt oder kein Zelkora-Projekt: eine "
                                 "Längenangabe darin ist zu groß.")
                      .arg(QDir::toNativeSeparators(m_path));
    }
    // Without an archive next() returns null from now on, so no read continues from the middle of
    // a broken record.
    m_ar.reset();
    return false;
}

bool ProjectReader::open(const QString& path)
{
    m_path = path;
    // An empty text means success and also clears the error of an earlier attempt.
    m_error = openForReading(m_file, path, false);
    if (!m_error.isEmpty())
        return false;
    return open(&m_file, path);
}

bool ProjectReader::open(QIODevice* device, const QString& name)
{
    m_path = name;
    // Only what lies behind the device's current position belongs to the archive, so a device of
    // 100 bytes at position 20 gives a length of 80.
    m_ar = std::make_unique<ArchiveReader>(device, device->size() - device->pos());
    m_ar->setStringPool(&m_pool);
    return guarded([this] { m_count = ProjectFile::readHeader(*m_ar, &m_listVersion); });
}

std::unique_ptr<CListData> ProjectReader::next(int32_t* entryVersion)
{
    if (!m_ar || m_read >= m_count)
        return nullptr;
    std::unique_ptr<CListData> e;
    const bool ok = guarded([&] { e = ProjectFile::readEntry(*m_ar, entryVersion); });
    if (!ok)
        return nullptr;
    // Counted only after a whole entry was read.
    ++m_read;
    return e;
}

} // namespace zelkora
