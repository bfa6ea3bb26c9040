#include "DuplicateFinder.h"

#include "PictureHash.h"
#include "model/CListData.h"
#include "model/CMediaInfoData.h"
#include "model/CZelkoraDoc.h"

#include <QHash>
#include <atomic>
#include <thread>
#include <algorithm>
#include <numeric>
#include <optional>
#include <unordered_map>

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
                           e->thumbnailData, *mount, !mount->isEmpty()});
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

void DuplicateFinder::order(Group& group)
{
    std::stable_sort(group.members.begin(), group.members.end(), [](const Member& a, const Member& b) {
        if (a.size != b.size)
            return a.size > b.size;
        if (a.reachable != b.reachable)
            return a.reachable;
        return a.path < b.path;
    });
    group.wasted = 0;
    for (size_t i = 1; i < group.members.size(); ++i)
        group.wasted += group.members[i].size;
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
    // The thumbnails that decide something are hashed first, on every core: decoding them is
    // most of the work.
    {
        std::vector<size_t> wanted;
        std::vector<char> want(n, 0);
        const auto need = [&](size_t m) {
            if (!want[m] && !members[m].thumbnail.isEmpty()) {
                want[m] = 1;
                wanted.push_back(m);
            }
        };
        for (size_t i = 0; i < byDuration.size(); ++i) {
            const size_t a = byDuration[i];
            for (size_t j = i + 1; j < byDuration.size(); ++j) {
                const size_t b = byDuration[j];
                if (first(b).duration - first(a).duration > kDurationWindow)
                    break;
                if (first(b).aspect == first(a).aspect && first(b).size != first(a).size) {
                    need(files[a].front());
                    need(files[b].front());
                }
            }
            if (files[a].size() > 1) {
                for (size_t m : files[a])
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
        const size_t anchor = byDuration[i];
        if (taken[anchor])
            continue;
        taken[anchor] = 1;
        std::vector<size_t> cluster{anchor};
        for (size_t j = i + 1; j < byDuration.size(); ++j) {
            const size_t other = byDuration[j];
            if (first(other).duration - first(anchor).duration > kDurationWindow)
                break;
            if (taken[other] || first(other).aspect != first(anchor).aspect || first(other).size == first(anchor).size)
                continue;
            if (picturesOf(files[anchor].front(), files[other].front()) == Pictures::Different)
                continue;
            taken[other] = 1;
            cluster.push_back(other);
        }
        size_t count = 0;
        for (size_t f : cluster)
            count += files[f].size();
        if (count < 2)
            continue;
        Group group;
        group.kind = cluster.size() == 1 ? Kind::SameFile : Kind::Reencoded;
        bool anyKnown = false, anyDifferent = false;
        const size_t lead = files[cluster.front()].front();
        for (size_t f : cluster) {
            for (size_t m : files[f]) {
                group.members.push_back(members[m]);
                if (m == lead)
                    continue;
                const Pictures p = picturesOf(lead, m);
                anyKnown = anyKnown || p != Pictures::Unknown;
                anyDifferent = anyDifferent || p == Pictures::Different;
            }
        }
        group.pictures = anyDifferent ? Pictures::Different : anyKnown ? Pictures::Alike : Pictures::Unknown;
        order(group);
        result.push_back(std::move(group));
    }
    std::stable_sort(result.begin(), result.end(), [](const Group& a, const Group& b) { return a.wasted > b.wasted; });
    return result;
}

std::vector<CListData*> DuplicateFinder::allButFirst(const std::vector<Group>& groups)
{
    std::vector<CListData*> copies;
    for (const Group& g : groups) {
        for (size_t i = 1; i < g.members.size(); ++i)
            copies.push_back(g.members[i].entry);
    }
    return copies;
}

} // namespace zelkora
