/*
 * Keeps each storyboard in a file of its own, named by a hash of its key, and checks the full key
 * again on reading, so a file that is missing, damaged or another entry's counts as nothing kept.
 * Loading, storing and removing all go through the same reader and writer, whose layouts must
 * agree. The mutex covers the steps that change the owner list or the set-aside files, from
 * reading the old state to writing the new one. Storing does not look at the limit: the folder
 * shrinks only when trim is called. The modification time of a cache file stands for its last use.
 */
#include "StoryboardCache.h"

#include "model/CListData.h"
#include "persistence/AtomicFile.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <sys/time.h>

namespace zelkora {

namespace {

constexpr quint32 kMagic = 0x5a424631; // "ZBF1"
// Must rise when the layout written below changes: read turns down any other version, so older
// files are made again instead of being misread.
constexpr quint32 kVersion = 1;
const QString kSuffix = QStringLiteral(".zbf");
const QString kSetAsideSuffix = QStringLiteral(".zbf-entfernt");
// A damaged file never makes us allocate more than this.
constexpr int kMaxFrameBytes = 16 << 20;

// Feeds both the hash in fileOf and the header of the file. Changing the order or a type here
// gives every entry a new file name and must be matched in read, which takes the fields one by
// one.
void writeKey(QDataStream& out, const StoryboardCache::Key& key)
{
    out << quint32(key.serial) << key.directory << key.name << qint64(key.size) << key.modified;
}

// The time of last use: reading a storyboard makes it young again.
void touch(const QString& file) { ::utimes(QFile::encodeName(file).constData(), nullptr); }

} // namespace

StoryboardCache::Key StoryboardCache::keyOf(const CListData& entry)
{
    Key key;
    key.serial = entry.volumeSerial;
    key.directory = entry.directory;
    key.name = entry.fileName;
    // Without media info the size stays 0 and the time empty. The key differs once they are known,
    // so a storyboard kept under the first key is not found under the second.
    if (entry.mediaInfo) {
        key.size = entry.mediaInfo->fileSize;
        key.modified = entry.mediaInfo->fileModifiedDate;
    }
    return key;
}

QString StoryboardCache::ownerOf(const QString& projectPath)
{
    // Owners are compared as plain strings, so a relative path is made absolute for one catalogue
    // to have one name.
    return projectPath.isEmpty() ? QString() : QFileInfo(projectPath).absoluteFilePath();
}

StoryboardCache::StoryboardCache(QString folder, int64_t limit) : m_folder(std::move(folder)), m_limit(limit) {}

StoryboardCache::~StoryboardCache()
{
    for (const QString& file : std::as_const(m_setAside))
        QFile::remove(file);
}

QString StoryboardCache::defaultFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation))
        .filePath(QStringLiteral("zelkora/bildfolgen"));
}

QString StoryboardCache::fileOf(const Key& key) const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    writeKey(out, key);
    // 40 hex digits are the first 160 bits of the hash. Should two keys ever share them, read
    // still tells them apart by the stored key.
    const QByteArray name = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().left(40);
    return QDir(m_folder).filePath(QString::fromLatin1(name) + kSuffix);
}

QString StoryboardCache::setAsideFileOf(const Key& key) const
{
    QString file = fileOf(key);
    file.chop(kSuffix.size());
    return file + kSetAsideSuffix;
}

std::optional<StoryboardCache::Content> StoryboardCache::read(const QString& file, const Key& key) const
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    QDataStream in(&f);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0, version = 0, serial = 0, count = 0;
    Key stored;
    qint64 size = 0;
    in >> magic >> version;
    if (magic != kMagic || version != kVersion)
        return std::nullopt;
    in >> serial >> stored.directory >> stored.name >> size >> stored.modified;
    stored.serial = serial;
    stored.size = size;
    // Another entry's file under the same name is not this entry's.
    if (stored.serial != key.serial || stored.directory != key.directory || stored.name != key.name
        || stored.size != key.size || stored.modified != key.modified)
        return std::nullopt;
    Content content;
    qint64 fileSize = 0, fileModified = 0;
    quint32 asked = 0;
    in >> fileSize >> fileModified >> content.owners >> asked >> count;
    content.asked = int(asked);
    content.fileSize = fileSize;
    content.fileModified = fileModified;
    // A stream that ran past its end yields zeros, so a cut-off header could pass for an empty
    // storyboard without the status check. The bound on count keeps a damaged number from driving
    // the loop.
    if (in.status() != QDataStream::Ok || count > 1024)
        return std::nullopt;
    for (quint32 i = 0; i < count; ++i) {
        Storyboard::Frame frame;
        quint32 length = 0;
        in >> frame.seconds >> length;
        // Checked before the resize, so a damaged length cannot ask for more than 16777216 bytes,
        // and the casts to int below cannot overflow.
        if (in.status() != QDataStream::Ok || length > quint32(kMaxFrameBytes))
            return std::nullopt;
        frame.jpeg.resize(qsizetype(length));
        if (in.readRawData(frame.jpeg.data(), int(length)) != int(length))
            return std::nullopt;
        content.board.frames.push_back(std::move(frame));
    }
    if (in.status() != QDataStream::Ok)
        return std::nullopt;
    return content;
}

bool StoryboardCache::write(const QString& file, const Key& key, const Content& content) const
{
    // Made at each write, so a cache folder deleted while the program runs comes back.
    QDir().mkpath(m_folder);
    AtomicFile f(file);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&f);
    out.setVersion(QDataStream::Qt_6_0);
    out << kMagic << kVersion;
    writeKey(out, key);
    out << qint64(content.fileSize) << qint64(content.fileModified) << content.owners << quint32(content.asked)
        << quint32(content.board.frames.size());
    for (const Storyboard::Frame& frame : content.board.frames) {
        out << frame.seconds << quint32(frame.jpeg.size());
        out.writeRawData(frame.jpeg.constData(), int(frame.jpeg.size()));
    }
    if (out.status() != QDataStream::Ok) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

std::optional<Storyboard> StoryboardCache::load(const Key& key, const QString& owner)
{
    const QString file = fileOf(key);
    if (auto content = read(file, key)) {
        touch(file);
        return std::move(content->board);
    }
    // Set aside when its entry was removed: the entry is back (undo, or the file added again).
    std::lock_guard lock(m_mutex);
    const QString aside = setAsideFileOf(key);
    auto content = read(aside, key);
    if (!content)
        return std::nullopt;
    // Renaming left the owner list in the file as it was, so an owner not yet in it has to be
    // added here.
    if (!content->owners.contains(owner))
        content->owners << owner;
    // The copy set aside goes only once the new file is written. If writing fails it stays for a
    // later try, and the caller gets the storyboard all the same.
    if (write(file, key, *content)) {
        QFile::remove(aside);
        m_setAside.remove(aside);
    }
    return std::move(content->board);
}

bool StoryboardCache::isCurrent(const Key& key, const QString& path, int frames) const
{
    // Compares the number asked for, not the number found: a clip that gave 5 frames when 8 were
    // asked is current for 8, and would otherwise be made again on every run.
    const auto content = read(fileOf(key), key);
    // Made for another number of frames (a short clip may have fewer than asked).
    if (!content || content->board.isEmpty() || content->asked != frames)
        return false;
    const QFileInfo info(path);
    if (!info.exists())
        return true; // not connected: what is kept is all there is
    // The key holds what the entry says of the file, these two what the disk said when store ran.
    // A file changed since then is noticed even while the entry still has its old data.
    return info.size() == content->fileSize && info.lastModified().toMSecsSinceEpoch() == content->fileModified;
}

bool StoryboardCache::store(const Key& key, const Storyboard& board, int asked, const QString& owner,
                            const QString& path)
{
    std::lock_guard lock(m_mutex);
    const QString file = fileOf(key);
    Content content;
    // A new storyboard replaces the frames but keeps the other catalogues' claim. Without this, a
    // later remove by this owner would set aside a file they still use.
    if (auto old = read(file, key))
        content.owners = old->owners;
    if (!content.owners.contains(owner))
        content.owners << owner;
    const QFileInfo info(path);
    content.fileSize = info.size();
    content.fileModified = info.lastModified().toMSecsSinceEpoch();
    content.board = board;
    content.asked = asked;
    return write(file, key, content);
}

void StoryboardCache::remove(const Key& key, const QString& owner)
{
    std::lock_guard lock(m_mutex);
    const QString file = fileOf(key);
    auto content = read(file, key);
    if (!content)
        return;
    content->owners.removeAll(owner);
    if (!content->owners.isEmpty()) {
        write(file, key, *content);
        return;
    }
    content->owners << owner; // whose it was, should undo bring the entry back
    const QString aside = setAsideFileOf(key);
    // QFile::rename does not overwrite, so an earlier copy under this name would make it fail.
    QFile::remove(aside);
    if (QFile::rename(file, aside))
        m_setAside.insert(aside);
}

int64_t StoryboardCache::trim()
{
    std::lock_guard lock(m_mutex);
    QDir dir(m_folder);
    QFileInfoList files = dir.entryInfoList({QStringLiteral("*") + kSuffix, QStringLiteral("*") + kSetAsideSuffix},
                                            QDir::Files | QDir::NoSymLinks);
    int64_t total = 0;
    for (const QFileInfo& f : std::as_const(files))
        total += f.size();
    // Within the limit nothing is deleted, not even orphans.
    if (total <= m_limit)
        return total;
    // What was set aside and is no longer anybody's goes first (left by a program that ended
    // without deleting it), then the least recently used; what this cache set aside may still
    // come back and is taken like any other.
    const auto orphan = [this](const QFileInfo& f) {
        // Matched by path string, in the form setAsideFileOf built it.
        return f.fileName().endsWith(kSetAsideSuffix) && !m_setAside.contains(f.filePath());
    };
    std::sort(files.begin(), files.end(), [&orphan](const QFileInfo& a, const QFileInfo& b) {
        if (orphan(a) != orphan(b))
            return orphan(a);
        return a.lastModified() < b.lastModified();
    });
    // With a limit of 100 and an orphan of 30, an old file of 50 and a newer one of 60, the total
    // falls from 140 to 110 and then 60, and the newest stays. A file that cannot be deleted
    // remains in the total, and the next one is tried.
    for (const QFileInfo& f : std::as_const(files)) {
        if (total <= m_limit)
            break;
        if (QFile::remove(f.filePath())) {
            total -= f.size();
            m_setAside.remove(f.filePath());
        }
    }
    return total;
}

} // namespace zelkora
