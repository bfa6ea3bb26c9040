/*
 * Checks groups of supposedly identical files by reading samples of their content, and regroups
 * them by what it finds. The job first lists the reachable members of the SameFile groups, then
 * worker threads fill in one fingerprint per listed file while the job waits for them in list
 * order. The fingerprints go into a table shaped like the groups, and the split turns both into
 * new groups. The job's own groups are replaced only in the final apply step, so a cancelled run
 * leaves them as they were.
 */
#include "ContentCheck.h"

#include "jobs/JobContext.h"
#include "jobs/WorkAhead.h"
#include "platform/LocalPath.h"

#include <QHash>

#include <atomic>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelkora {

namespace {

constexpr qint64 kPiece = 1 << 20;

// A small fast hash of the pieces (four lanes of 64 bits, multiply and rotate, as the known
// fast non-cryptographic hashes do): reading the disk stays the slow part. It tells copies
// apart from different files; it is no seal (and three MiB never prove a whole file equal).
class PieceHash
{
public:
    // How the data is divided over calls matters: the bytes beyond the last full 32 go into lane 0
    // at the end of each call. 40 bytes make one step over all lanes and eight single-byte steps,
    // so two files compare equal only if fed in the same portions.
    void add(const char* data, size_t size)
    {
        size_t i = 0;
        for (; i + 32 <= size; i += 32) {
            for (int lane = 0; lane < 4; ++lane) {
                uint64_t word;
                // Copied rather than cast, because the data need not be aligned for 64-bit reads.
                std::memcpy(&word, data + i + 8 * size_t(lane), 8);
                m_lanes[lane] = round(m_lanes[lane], word);
            }
        }
        for (; i < size; ++i)
            m_lanes[0] = round(m_lanes[0], uint8_t(data[i]));
        m_length += size;
    }
    // Always eight raw bytes, never empty, which leaves an empty array free to mean "not read".
    QByteArray result() const
    {
        uint64_t h = m_length * kPrime5;
        for (uint64_t lane : m_lanes)
            h = (h ^ round(0, lane)) * kPrime1 + kPrime4;
        h ^= h >> 33;
        h *= kPrime2;
        h ^= h >> 29;
        h *= kPrime3;
        h ^= h >> 32;
        return QByteArray(reinterpret_cast<const char*>(&h), sizeof h);
    }

private:
    static constexpr uint64_t kPrime1 = 0x9E3779B185EBCA87ull, kPrime2 = 0xC2B2AE3D27D4EB4Full,
                              kPrime3 = 0x165667B19E3779F9ull, kPrime4 = 0x85EBCA77C2B2AE63ull,
                              kPrime5 = 0x27D4EB2F165667C5ull;
    static uint64_t round(uint64_t acc, uint64_t input)
    {
        acc += input * kPrime2;
        acc = (acc << 31) | (acc >> 33);
        return acc * kPrime1;
    }
    uint64_t m_lanes[4] = {kPrime1 + kPrime2, kPrime2, 0, 0 - kPrime1};
    uint64_t m_length = 0;
};

} // namespace

ContentCheck::ContentCheck(std::vector<DuplicateFinder::Group> groups, int workers)
    : m_groups(std::move(groups)), m_workers(std::max(1, workers))
{
}

QString ContentCheck::title() const { return QStringLiteral("Inhalt der Dateien wird geprüft ..."); }

// Adds to *bytesRead and never resets it, so the caller sets the starting value. Pieces read
// before a failure stay counted.
QByteArray ContentCheck::fingerprint(const QString& path, int64_t* bytesRead)
{
    // Never waits for a pipe's writer: only a plain file has content to compare (a pipe, a
    // device such as /dev/zero behind a link, a folder have none).
    const int fd = ::open(LocalPath::encode(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return {};
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return {};
    }
    // The size is hashed ahead of the pieces, so files of different length get different input
    // even where their samples agree.
    const off_t size = st.st_size;
    PieceHash hash;
    const qint64 length = qint64(size);
    hash.add(reinterpret_cast<const char*>(&length), sizeof length);
    QByteArray piece(kPiece, Qt::Uninitialized);
    bool ok = size >= 0;
    // The three pieces, overlapping in small files.
    for (const qint64 at : {qint64(0), std::max<qint64>(0, qint64(size) / 2 - kPiece / 2), std::max<qint64>(0, qint64(size) - kPiece)}) {
        if (!ok)
            break;
        // A 10 MiB file is read at 0, 4.5 and 9 MiB, one of 1.5 MiB at 0, 0.25 and 0.5 MiB. Up to
        // 1 MiB all three offsets are 0, so the same bytes are hashed and counted three times. An
        // empty file reads nothing and still gets a fingerprint.
        const ssize_t n = ::pread(fd, piece.data(), size_t(std::min<qint64>(kPiece, qint64(size))), off_t(at));
        ok = n >= 0;
        if (ok) {
            hash.add(piece.constData(), size_t(n));
            if (bytesRead)
                *bytesRead += n;
        }
    }
    ::close(fd);
    return ok ? hash.result() : QByteArray();
}

// prints needs a row for each group and, in SameFile groups, an entry for each member. With prints
// A, A, B, B and one unread member, the unread one joins the two A files as SameFile, and the B
// files become a SameContent group.
std::vector<DuplicateFinder::Group> ContentCheck::split(const std::vector<DuplicateFinder::Group>& groups,
                                                        const std::vector<std::vector<QByteArray>>& prints)
{
    using Group = DuplicateFinder::Group;
    std::vector<Group> result;
    for (size_t g = 0; g < groups.size(); ++g) {
        const Group& group = groups[g];
        if (group.kind != DuplicateFinder::Kind::SameFile) {
            result.push_back(group);
            continue;
        }
        Group unchecked = group; // the members that could not be read, with the largest same part
        unchecked.members.clear();
        QHash<QByteArray, Group> same;
        // QHash has no dependable order; this list keeps the prints as first met, so equal input
        // gives equal output.
        QList<QByteArray> order;
        for (size_t m = 0; m < group.members.size(); ++m) {
            const QByteArray& print = prints[g][m];
            if (print.isEmpty()) {
                unchecked.members.push_back(group.members[m]);
                continue;
            }
            if (!same.contains(print)) {
                order << print;
                Group part = group;
                part.kind = DuplicateFinder::Kind::SameContent;
                part.members.clear();
                same.insert(print, part);
            }
            same[print].members.push_back(group.members[m]);
        }
        // On a tie the print met first wins, as only a strictly larger part replaces it.
        QByteArray largest;
        for (const QByteArray& p : order) {
            if (largest.isEmpty() || same[p].members.size() > same[largest].members.size())
                largest = p;
        }
        if (!unchecked.members.empty() && !largest.isEmpty()) {
            // What could not be read stays beside the checked copies it seemed to match.
            for (const auto& m : same[largest].members)
                unchecked.members.push_back(m);
            // Otherwise these members would appear in two groups.
            same.remove(largest);
        }
        // A part keeps the member the user chose to keep, where it holds it.
        const CListData* kept = group.keep < group.members.size() ? group.members[group.keep].entry : nullptr;
        // Ordering moves the members and sets keep to the first, so the chosen one is found again
        // by its entry, not its old index. setKeep also recomputes the wasted bytes.
        const auto ordered = [kept](Group part) {
            DuplicateFinder::order(part);
            for (size_t m = 0; m < part.members.size(); ++m) {
                if (part.members[m].entry == kept)
                    part.setKeep(m);
            }
            return part;
        };
        if (unchecked.members.size() >= 2)
            result.push_back(ordered(std::move(unchecked)));
        // Parts of one member are dropped: a file whose bytes match no other is no duplicate.
        for (const QByteArray& p : order) {
            if (same.contains(p) && same[p].members.size() >= 2)
                result.push_back(ordered(same[p]));
        }
    }
    std::stable_sort(result.begin(), result.end(), [](const Group& a, const Group& b) { return a.wasted > b.wasted; });
    return result;
}

void ContentCheck::run(JobContext& context)
{
    // One list of the files to read: the reachable members of "gleiche Datei" groups.
    struct Item
    {
        size_t group, member;
        QString path;
        QByteArray print;
        int64_t bytes = 0;
    };
    std::vector<Item> items;
    std::vector<std::vector<QByteArray>> prints(m_groups.size());
    for (size_t g = 0; g < m_groups.size(); ++g) {
        prints[g].resize(m_groups[g].members.size());
        if (m_groups[g].kind != DuplicateFinder::Kind::SameFile)
            continue;
        for (size_t m = 0; m < m_groups[g].members.size(); ++m) {
            if (m_groups[g].members[m].reachable)
                items.push_back({g, m, m_groups[g].members[m].path, {}, 0});
        }
    }
    {
        // Each worker writes only to its own item, and the list no longer grows, so no lock is
        // needed.
        WorkAhead work(items.size(), m_workers, [&items, &context]() -> WorkAhead::Worker {
            return [&items, &context](size_t i) {
                if (!context.cancelled())
                    items[i].print = fingerprint(items[i].path, &items[i].bytes);
            };
        });
        for (size_t i = 0; i < items.size() && !context.cancelled(); ++i) {
            context.progress(int(i + 1), int(items.size()), items[i].path);
            work.waitFor(i);
        }
    }
    // Items skipped after a cancel have empty prints, which the split would take for unreadable
    // files.
    if (context.cancelled())
        return;
    int64_t bytes = 0;
    for (const Item& item : items) {
        prints[item.group][item.member] = item.print;
        bytes += item.bytes;
    }
    std::vector<DuplicateFinder::Group> checked = split(m_groups, prints);
    // mutable lets the captured groups be moved out instead of copied.
    context.apply([this, checked = std::move(checked), bytes]() mutable {
        m_groups = std::move(checked);
        m_bytes = bytes;
    });
}

} // namespace zelkora
