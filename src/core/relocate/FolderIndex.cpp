#include "FolderIndex.h"

#include "platform/LocalPath.h"
#include "platform/SystemError.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <cerrno>
#include <cstring>
#include <condition_variable>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace zelkora {

namespace {

// The folders waiting to be read, shared by the reading threads; done once every folder
// handed out is read and none waits.
class FolderQueue
{
public:
    void push(QByteArray folder)
    {
        {
            std::lock_guard lock(m_mutex);
            m_waiting.push_back(std::move(folder));
        }
        m_changed.notify_one();
    }
    // The next folder, or false when all are read (or the run was stopped).
    bool pop(QByteArray* folder)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_stop || !m_waiting.empty() || m_busy == 0; });
        if (m_stop || m_waiting.empty())
            return false;
        *folder = std::move(m_waiting.back());
        m_waiting.pop_back();
        ++m_busy;
        return true;
    }
    void finished()
    {
        {
            std::lock_guard lock(m_mutex);
            --m_busy;
        }
        m_changed.notify_all();
    }
    void stop()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<QByteArray> m_waiting;
    int m_busy = 0;
    bool m_stop = false;
};

// The files of one folder, as a reading thread found them.
struct Batch
{
    QString folder;
    std::vector<FolderIndex::File> files;
    std::vector<size_t> nameKeys;
};

size_t nameKey(const QString& name) { return qHash(name, size_t(0)); }

} // namespace

void FolderIndex::build(const QStringList& roots, const CFileTypenDataArray& types, int threads,
                        const std::function<bool()>& cancelled, const std::function<void(int)>& progress)
{
    m_files.clear();
    m_byName.clear();
    m_bySize.clear();
    m_sized = false;
    m_problems.clear();
    m_folders = 0;

    FolderQueue queue;
    std::mutex resultMutex;
    std::vector<Batch> batches;
    QSet<QPair<quint64, quint64>> seen; // device and inode of every folder read
    std::atomic<int> folders{0};
    // The searched folders themselves may be links (a mount point's alias); below them none is.
    for (const QString& root : roots) {
        const QString real = QFileInfo(root).canonicalFilePath();
        queue.push(LocalPath::encode(LocalPath::withSlash(real.isEmpty() ? QDir::cleanPath(root) : real)));
    }

    const auto read = [&] {
        // Suffix checks are the hot path: each suffix is judged once, on the name's bytes.
        QHash<QByteArray, bool> accepted;
        const auto acceptedSuffix = [&](const char* name) {
            if (types.empty())
                return true;
            const char* dot = std::strrchr(name, '.');
            if (!dot)
                return false;
            const QByteArray suffix = QByteArray::fromRawData(dot + 1, qsizetype(std::strlen(dot + 1)));
            const auto it = accepted.constFind(suffix);
            if (it != accepted.constEnd())
                return *it;
            // A copy of its own: the raw bytes belong to the folder listing and go with it.
            const QByteArray owned(suffix.constData(), suffix.size());
            return *accepted.insert(owned, types.isAcceptedType(LocalPath::decode(owned)));
        };
        std::vector<Batch> found;
        QStringList problems;
        QByteArray folder;
        while (queue.pop(&folder)) {
            if (cancelled && cancelled()) {
                queue.stop();
                queue.finished();
                break;
            }
            const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            DIR* dir = fd >= 0 ? ::fdopendir(fd) : nullptr;
            struct stat self;
            bool fresh = dir && ::fstat(fd, &self) == 0;
            if (fresh) {
                std::lock_guard lock(resultMutex);
                fresh = !seen.contains({quint64(self.st_dev), quint64(self.st_ino)});
                seen.insert({quint64(self.st_dev), quint64(self.st_ino)});
            }
            if (!dir) {
                const int error = errno;
                if (fd >= 0)
                    ::close(fd);
                if (error != ELOOP && error != ENOTDIR) // a link where a folder was expected: not followed
                    problems << QStringLiteral("Der Ordner „%1“ kann nicht gelesen werden: %2")
                                    .arg(QDir::toNativeSeparators(LocalPath::decode(folder)), SystemError::text(error));
            } else if (fresh) {
                Batch batch;
                batch.folder = LocalPath::decode(folder);
                const QString folderName = batch.folder.section(QLatin1Char('/'), -2, -2);
                while (const dirent* d = ::readdir(dir)) {
                    const char* name = d->d_name;
                    if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
                        continue;
                    unsigned char type = d->d_type;
                    if (type == DT_UNKNOWN) { // file systems that do not say: asked once
                        struct stat st;
                        if (::fstatat(fd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
                            continue;
                        type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISREG(st.st_mode) ? DT_REG : DT_LNK;
                    }
                    if (type == DT_DIR) {
                        queue.push(folder + name + '/');
                    } else if (type == DT_REG && acceptedSuffix(name)) {
                        const QString decoded = LocalPath::decode(QByteArray(name));
                        batch.files.push_back({batch.folder + decoded, decoded, folderName});
                    }
                    // Links (to files or folders) and special files are passed over.
                }
                // In the order of their names, and with the keys of the name table, here on
                // the reading threads rather than for all files at the end.
                std::sort(batch.files.begin(), batch.files.end(),
                          [](const File& a, const File& b) { return a.name < b.name; });
                batch.nameKeys.reserve(batch.files.size());
                for (const File& f : batch.files)
                    batch.nameKeys.push_back(nameKey(f.name));
                if (!batch.files.empty())
                    found.push_back(std::move(batch));
                const int done = ++folders;
                if (progress)
                    progress(done);
            }
            if (dir)
                ::closedir(dir);
            queue.finished();
        }
        std::lock_guard lock(resultMutex);
        for (Batch& b : found)
            batches.push_back(std::move(b));
        m_problems << problems;
    };
    std::vector<std::thread> workers;
    for (int i = 1; i < std::max(1, threads); ++i)
        workers.emplace_back(read);
    read();
    for (std::thread& t : workers)
        t.join();
    m_folders = folders;
    // The same order whatever the threads did: folder by folder, each in the order of its
    // names (sorting a million whole paths would cost more than reading the folders).
    std::sort(batches.begin(), batches.end(), [](const Batch& a, const Batch& b) { return a.folder < b.folder; });
    size_t total = 0;
    for (const Batch& b : batches)
        total += b.files.size();
    m_files.reserve(total);
    m_byName.reserve(total);
    for (Batch& b : batches) {
        for (size_t i = 0; i < b.files.size(); ++i) {
            m_byName.push_back({b.nameKeys[i], m_files.size()});
            m_files.push_back(std::move(b.files[i]));
        }
    }
    std::sort(m_byName.begin(), m_byName.end());
    m_sized = false;
    m_problems.sort();
}

std::vector<const FolderIndex::File*> FolderIndex::withName(const QString& name) const
{
    std::vector<const File*> found;
    const size_t key = nameKey(name);
    for (auto it = std::lower_bound(m_byName.begin(), m_byName.end(), std::pair<size_t, size_t>(key, 0));
         it != m_byName.end() && it->first == key; ++it) {
        if (m_files[it->second].name == name)
            found.push_back(&m_files[it->second]);
    }
    std::sort(found.begin(), found.end(), [](const File* a, const File* b) { return a->path < b->path; });
    return found;
}

int64_t FolderIndex::sizeOf(const File& file) const
{
    if (!file.statted) {
        struct stat st;
        const bool ok = ::lstat(LocalPath::encode(file.path).constData(), &st) == 0 && S_ISREG(st.st_mode);
        file.size = ok ? int64_t(st.st_size) : -1;
        file.modified = ok ? int64_t(st.st_mtim.tv_sec) : -1;
        file.statted = true;
    }
    return file.size;
}

std::vector<const FolderIndex::File*> FolderIndex::withSize(int64_t size) const
{
    if (!m_sized) {
        m_bySize.reserve(qsizetype(m_files.size()));
        for (size_t i = 0; i < m_files.size(); ++i)
            m_bySize.insert(sizeOf(m_files[i]), i);
        m_sized = true;
    }
    std::vector<const File*> found;
    for (auto it = m_bySize.constFind(size); it != m_bySize.constEnd() && it.key() == size; ++it)
        found.push_back(&m_files[*it]);
    std::sort(found.begin(), found.end(), [](const File* a, const File* b) { return a->path < b->path; });
    return found;
}

} // namespace zelkora
