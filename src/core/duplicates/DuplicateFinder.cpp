#include "DuplicateFinder.h"

#include "PictureHash.h"
#include "model/CListData.h"
#include "model/CMediaInfoData.h"
#include "model/CZelkoraDoc.h"
#include "model/OleDate.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <atomic>
#include <thread>
#include <algorithm>
#include <numeric>
#include <optional>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <unordered_set>

namespace zelkora {

namespace {

// Play times this close are the same recording encoded again.
constexpr int64_t kDurationWindow = 500;

} // namespace

std::vector<DuplicateFinder::Member> DuplicateFinder::membersOf(CZelkoraDoc& doc, const std::vector<CListData*>& entries)
{
    std::vector<Member> members;
    members.reserve(entries.size());
    QHash<uint32_t, QString> mounts;
    for (CListData* e : entries) {
        if (!e->mediaInfo || e->mediaInfo->fileSize <= 0 || e->mediaInfo->duration <= 0)
            continue;
        auto mount = mounts.constFind(e->volumeSerial);
        if (mount == mounts.constEnd())
            mount = mounts.insert(e->volumeSerial, e->volumeSerial == 0 ? QStringLiteral("/") : doc.rootForSerial(e->volumeSerial));
        const CMediaInfoData& m = *e->mediaInfo;
        members.push_back({e, e->fullPath(), e->volumeSerial, m.fileSize, m.duration,
                           !m.displayAspectRatio.isEmpty() ? m.displayAspectRatio
                                                           : QStringLiteral("%1x%2").arg(m.width).arg(m.height),
                           e->thumbnailData, *mount, !mount->isEmpty(), m.fileModifiedDate});
    }
    return members;
}

QString DuplicateFinder::kindText(Kind kind)
{
    switch (kind) {
    case Kind::SameFile:
        return QStringLiteral("gleiche Datei");
    case Kind::Reencoded:
        return QStringLiteral("wahrscheinlich dieselbe Aufnahme, anders kodiert");
    case Kind::SameContent:
        return QStringLiteral("gleicher Inhalt");
    }
    return {};
}

QString DuplicateFinder::diskText(const Member& member)
{
    return QStringLiteral("%1 (%2)").arg(member.serial).arg(member.reachable ? member.mountedAt
                                                                            : QStringLiteral("nicht verbunden"));
}

bool DuplicateFinder::hasCopyMark(const QString& fileName)
{
    // "Kopie" and "copy" as words of their own (also "Feier_Kopie"), or a number in brackets.
    static const QRegularExpression mark(QStringLiteral("(?<!\\p{L})(kopie|copy)(?!\\p{L})|\\(\\d+\\)"),
                                         QRegularExpression::CaseInsensitiveOption);
    return mark.match(fileName).hasMatch();
}

void DuplicateFinder::Group::setKeep(size_t member)
{
    keep = std::min(member, members.empty() ? size_t(0) : members.size() - 1);
    wasted = 0;
    for (size_t i = 0; i < members.size(); ++i) {
        if (i != keep)
            wasted += members[i].size;
    }
}

namespace {

// What makes a member the likely original: the earliest file date (to the second; unknown
// counts as the latest), then a name without a copy mark, then the largest, then a reachable one.
struct OriginalKey
{
    int64_t second;
    bool copyMark;
    const DuplicateFinder::Member* member;
};

OriginalKey originalKey(const DuplicateFinder::Member& m)
{
    const OleDate date = m.fileDate.isEmpty() ? OleDate{0.0, OleDate::Null} : OleDate::parse(m.fileDate);
    const int64_t second = date.isShown() ? int64_t(std::llround(date.value * 86400.0)) : std::numeric_limits<int64_t>::max();
    return {second, DuplicateFinder::hasCopyMark(QFileInfo(m.path).fileName()), &m};
}

bool likelierOriginal(const OriginalKey& a, const OriginalKey& b)
{
    if (a.second != b.second)
        return a.second < b.second;
    if (a.copyMark != b.copyMark)
        return !a.copyMark;
    if (a.member->size != b.member->size)
        return a.member->size > b.member->size;
    if (a.member->reachable != b.member->reachable)
        return a.member->reachable;
    return a.member->path < b.member->path;
}

// The indices of members, likely original first.
std::vector<size_t> byOriginal(const std::vector<DuplicateFinder::Member>& members, std::vector<size_t> indices)
{
    std::vector<std::pair<OriginalKey, size_t>> keyed;
    keyed.reserve(indices.size());
    for (size_t i : indices)
        keyed.push_back({originalKey(members[i]), i});
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& x, const auto& y) { return likelierOriginal(x.first, y.first); });
    for (size_t k = 0; k < keyed.size(); ++k)
        indices[k] = keyed[k].second;
    return indices;
}

} // namespace

void DuplicateFinder::order(Group& group)
{
    std::vector<size_t> all(group.members.size());
    std::iota(all.begin(), all.end(), size_t(0));
    std::vector<Member> sorted;
    sorted.reserve(all.size());
    for (size_t i : byOriginal(group.members, all))
        sorted.push_back(std::move(group.members[i]));
    group.members = std::move(sorted);
    group.setKeep(0);
}

std::vector<DuplicateFinder::Group> DuplicateFinder::find(std::vector<Member> members, const std::function<bool()>& cancelled)
{
    const size_t n = members.size();
    // Thumbnail hashes, made only for the entries that meet another.
    std::vector<std::optional<uint64_t>> hashes(n);
    std::vector<char> hashed(n, 0);
    const auto hashOf = [&](size_t i) -> std::optional<uint64_t> {
        if (!hashed[i]) {
            hashed[i] = 1;
            uint64_t h = 0;
            if (!members[i].thumbnail.isEmpty() && PictureHash::ofJpeg(members[i].thumbnail, &h))
                hashes[i] = h;
        }
        return hashes[i];
    };
    const auto picturesOf = [&](size_t a, size_t b) {
        const auto ha = hashOf(a), hb = hashOf(b);
        if (!ha || !hb)
            return Pictures::Unknown;
        return PictureHash::distance(*ha, *hb) <= PictureHash::kSameLimit ? Pictures::Alike : Pictures::Different;
    };

    // The same size and play time: one file, whatever the pictures say.
    std::vector<std::vector<size_t>> files; // each: the entries of one file
    {
        QHash<QPair<qint64, qint64>, size_t> fileOf;
        fileOf.reserve(qsizetype(n));
        for (size_t i = 0; i < n; ++i) {
            const QPair<qint64, qint64> key(members[i].size, members[i].duration);
            auto it = fileOf.constFind(key);
            if (it == fileOf.constEnd()) {
                it = fileOf.insert(key, files.size());
                files.emplace_back();
            }
            files[*it].push_back(i);
        }
    }
    // Files of the same play time within half a second and the same aspect ratio are one
    // recording encoded again, unless their pictures differ. Clusters are anchored at their
    // shortest file, so that a chain of near play times never joins far ones.
    std::vector<size_t> byDuration(files.size());
    std::iota(byDuration.begin(), byDuration.end(), size_t(0));
    const auto first = [&](size_t f) -> const Member& { return members[files[f].front()]; };
    std::sort(byDuration.begin(), byDuration.end(), [&](size_t a, size_t b) {
        return first(a).duration != first(b).duration ? first(a).duration < first(b).duration : a < b;
    });
    // What the clustering compares, in the order of the play times: one small record per file.
    struct FileKey
    {
        int64_t duration;
        int64_t size;
        int aspect; // a number per aspect text
    };
    std::vector<FileKey> keys(files.size());
    {
        QHash<QString, int> aspects;
        for (size_t k = 0; k < byDuration.size(); ++k) {
            const Member& m = first(byDuration[k]);
            auto aspect = aspects.constFind(m.aspect);
            if (aspect == aspects.constEnd())
                aspect = aspects.insert(m.aspect, int(aspects.size()));
            keys[k] = {m.duration, m.size, *aspect};
        }
    }
    const auto cancelledAt = [&](size_t step) { return cancelled && step % 4096 == 0 && cancelled(); };
    // The thumbnails that decide something are hashed first, on every core: decoding them is
    // most of the work. A file's picture decides something when another file of its aspect
    // ratio and another size lies within the window of its play time: found with a window that
    // slides along the play times, so that thousands of files of one length (the one-minute
    // files of a dashcam) cost no more than as many of different lengths.
    {
        std::vector<size_t> wanted;
        std::vector<char> want(n, 0);
        const auto need = [&](size_t m) {
            if (!want[m] && !members[m].thumbnail.isEmpty()) {
                want[m] = 1;
                wanted.push_back(m);
            }
        };
        QHash<int, int> perAspect;
        QHash<QPair<int, qint64>, int> perAspectAndSize;
        const auto count = [&](size_t k, int by) {
            perAspect[keys[k].aspect] += by;
            perAspectAndSize[qMakePair(keys[k].aspect, qint64(keys[k].size))] += by;
        };
        size_t lo = 0, hi = 0;
        for (size_t k = 0; k < keys.size(); ++k) {
            if (cancelledAt(k))
                return {};
            while (hi < keys.size() && keys[hi].duration - keys[k].duration <= kDurationWindow)
                count(hi++, 1);
            while (keys[k].duration - keys[lo].duration > kDurationWindow)
                count(lo++, -1);
            const int sameAspect = perAspect.value(keys[k].aspect);
            const int sameSize = perAspectAndSize.value(qMakePair(keys[k].aspect, qint64(keys[k].size)));
            const size_t f = byDuration[k];
            if (sameAspect > sameSize)
                need(files[f].front());
            if (files[f].size() > 1) {
                for (size_t m : files[f])
                    need(m);
            }
        }
        const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
        std::atomic<size_t> next{0};
        std::atomic<bool> stop{false};
        const auto work = [&] {
            for (size_t k = next++; k < wanted.size() && !stop; k = next++) {
                if (cancelled && k % 256 == 0 && cancelled())
                    stop = true;
                uint64_t h = 0;
                if (PictureHash::ofJpeg(members[wanted[k]].thumbnail, &h))
                    hashes[wanted[k]] = h;
                hashed[wanted[k]] = 1;
            }
        };
        std::vector<std::thread> helpers;
        for (unsigned t = 1; t < threads && wanted.size() > 64; ++t)
            helpers.emplace_back(work);
        work();
        for (std::thread& t : helpers)
            t.join();
        if (stop)
            return {};
    }
    std::vector<char> taken(files.size(), 0);
    std::vector<Group> result;
    for (size_t i = 0; i < byDuration.size(); ++i) {
        if (cancelledAt(i))
            return {};
        const size_t anchor = byDuration[i];
        if (taken[i])
            continue;
        taken[i] = 1;
        std::vector<size_t> cluster{anchor};
        const std::optional<uint64_t> anchorHash = hashOf(files[anchor].front());
        for (size_t j = i + 1; j < byDuration.size() && keys[j].duration - keys[i].duration <= kDurationWindow; ++j) {
            if (taken[j] || keys[j].aspect != keys[i].aspect || keys[j].size == keys[i].size)
                continue;
            const size_t other = byDuration[j];
            if (anchorHash) {
                const std::optional<uint64_t> h = hashOf(files[other].front());
                if (h && PictureHash::distance(*anchorHash, *h) > PictureHash::kSameLimit)
                    continue; // the pictures differ
            }
            taken[j] = 1;
            cluster.push_back(other);
        }
        // The pictures of a group: compared with its first member's.
        const auto grouped = [&](Kind kind, const std::vector<size_t>& indices) {
            Group group;
            group.kind = kind;
            bool anyKnown = false, anyDifferent = false;
            for (size_t m : indices) {
                group.members.push_back(members[m]);
                if (m == indices.front())
                    continue;
                const Pictures p = picturesOf(indices.front(), m);
                anyKnown = anyKnown || p != Pictures::Unknown;
                anyDifferent = anyDifferent || p == Pictures::Different;
            }
            group.pictures = anyDifferent ? Pictures::Different : anyKnown ? Pictures::Alike : Pictures::Unknown;
            order(group);
            return group;
        };
        // Exact copies of each file are a group of their own; the files of the cluster are one
        // of re-encodings, each there with its likely original.
        std::vector<size_t> originals;
        for (size_t f : cluster) {
            const std::vector<size_t> file = byOriginal(members, files[f]);
            originals.push_back(file.front());
            if (file.size() >= 2)
                result.push_back(grouped(Kind::SameFile, file));
        }
        if (originals.size() >= 2)
            result.push_back(grouped(Kind::Reencoded, originals));
    }
    std::stable_sort(result.begin(), result.end(), [](const Group& a, const Group& b) { return a.wasted > b.wasted; });
    return result;
}

std::vector<CListData*> DuplicateFinder::allButKept(const std::vector<Group>& groups)
{
    std::unordered_set<const CListData*> kept;
    for (const Group& g : groups) {
        if (g.keep < g.members.size())
            kept.insert(g.members[g.keep].entry);
    }
    std::vector<CListData*> copies;
    std::unordered_set<const CListData*> seen;
    for (const Group& g : groups) {
        for (size_t i = 0; i < g.members.size(); ++i) {
            CListData* e = g.members[i].entry;
            if (i != g.keep && !kept.count(e) && seen.insert(e).second)
                copies.push_back(e);
        }
    }
    return copies;
}

} // namespace zelkora
