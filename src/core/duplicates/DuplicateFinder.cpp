#include "DuplicateFinder.h"

#include "PictureHash.h"
#include "PictureHashCache.h"
#include "jobs/WorkAhead.h"
#include "jobs/WorkerCount.h"
#include "model/CListData.h"
#include "model/CMediaInfoData.h"
#include "model/CZelkoraDoc.h"
#include "model/OleDate.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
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
    // Most names have none of these letters: they need no regular expression (a search over a
    // million entries weighs hundreds of thousands of names).
    if (!fileName.contains(QLatin1Char('(')) && !fileName.contains(QLatin1String("kopie"), Qt::CaseInsensitive)
        && !fileName.contains(QLatin1String("copy"), Qt::CaseInsensitive))
        return false;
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
    // The name after the last slash (a DVD folder's path ends in one: no name), as QFileInfo
    // has it, without asking the file system.
    const QString name = m.path.mid(m.path.lastIndexOf(QLatin1Char('/')) + 1);
    return {second, DuplicateFinder::hasCopyMark(name), &m};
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

std::vector<DuplicateFinder::Group> DuplicateFinder::find(std::vector<Member> members, const std::function<bool()>& cancelled,
                                                          int threads, PictureHashCache* cache)
{
    const size_t n = members.size();
    // Thumbnail hashes, made only for the entries that meet another.
    std::vector<std::optional<uint64_t>> hashes(n);
    std::vector<char> hashed(n, 0);
    const auto hashOf = [&](size_t i) -> std::optional<uint64_t> {
        if (!hashed[i]) {
            hashed[i] = 1;
            const QByteArray& jpeg = members[i].thumbnail;
            uint64_t h = 0;
            if (!jpeg.isEmpty() && cache)
                hashes[i] = cache->hashOf(jpeg);
            else if (!jpeg.isEmpty() && PictureHash::ofJpeg(jpeg, &h))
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
    const auto first = [&](size_t f) -> const Member& { return members[files[f].front()]; };
    {
        // Sorted as (play time, file) pairs: the comparison reads no member, which a million
        // files would fetch from all over memory.
        std::vector<std::pair<int64_t, size_t>> order(files.size());
        for (size_t f = 0; f < files.size(); ++f)
            order[f] = {first(f).duration, f};
        std::sort(order.begin(), order.end());
        for (size_t k = 0; k < order.size(); ++k)
            byDuration[k] = order[k].second;
    }
    // What the clustering compares, in the order of the play times: one small record per file,
    // and whether another file of its aspect ratio and another size lies within its window (a
    // file without one can neither join a cluster nor take one in).
    struct FileKey
    {
        int64_t duration;
        int64_t size;
        int aspect; // a number per aspect text
    };
    std::vector<FileKey> keys(files.size());
    std::vector<char> partnered(files.size(), 0);
    std::vector<uint32_t> windowEnd(files.size(), 0); // the first position beyond a file's window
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
        size_t lo = 0, hi = 0;
        for (size_t k = 0; k < keys.size(); ++k) {
            if (cancelledAt(k))
                return {};
            while (hi < keys.size() && keys[hi].duration - keys[k].duration <= kDurationWindow)
                ++hi;
            while (keys[k].duration - keys[lo].duration > kDurationWindow)
                ++lo;
            windowEnd[k] = uint32_t(hi);
            // Its neighbours first: among files of one length the next one is a partner.
            bool partner = false;
            for (size_t d = 1; !partner && (k + d < hi || k >= lo + d); ++d) {
                for (const size_t j : {k + d, k - d}) {
                    if (j >= lo && j < hi && keys[j].aspect == keys[k].aspect && keys[j].size != keys[k].size)
                        partner = true;
                }
            }
            partnered[k] = partner;
            const size_t f = byDuration[k];
            if (partnered[k])
                need(files[f].front());
            if (files[f].size() > 1) {
                for (size_t m : files[f])
                    need(m);
            }
        }
        // What the cache knows needs no decoding.
        if (cache && !wanted.empty()) {
            std::vector<const QByteArray*> thumbnails;
            thumbnails.reserve(wanted.size());
            for (size_t m : wanted)
                thumbnails.push_back(&members[m].thumbnail);
            const std::vector<std::optional<PictureHashCache::Known>> known =
                cache->findAll(thumbnails, WorkerCount::resolve(threads));
            size_t left = 0;
            for (size_t k = 0; k < wanted.size(); ++k) {
                const size_t m = wanted[k];
                if (!known[k]) {
                    wanted[left++] = m;
                    continue;
                }
                if (known[k]->readable)
                    hashes[m] = known[k]->hash;
                hashed[m] = 1;
            }
            wanted.resize(left);
        }
        // A few pictures are not worth the threads.
        std::vector<char> readable(wanted.size(), 0);
        WorkAhead work(wanted.size(), wanted.size() > 64 ? WorkerCount::resolve(threads) : 1, [&] {
            return WorkAhead::Worker([&](size_t k) {
                uint64_t h = 0;
                if (PictureHash::ofJpeg(members[wanted[k]].thumbnail, &h)) {
                    hashes[wanted[k]] = h;
                    readable[k] = 1;
                }
                hashed[wanted[k]] = 1;
            });
        });
        for (size_t k = 0; k < wanted.size(); ++k) {
            if (cancelled && k % 256 == 0 && cancelled())
                return {};
            work.waitFor(k);
            if (cache)
                cache->add(members[wanted[k]].thumbnail, {readable[k] != 0, hashes[wanted[k]].value_or(0)});
        }
    }
    // The partners of an anchor are found by a scan of its window where that is short. A long
    // one (thousands of one-minute files of a dashcam) would make the scans quadratic: there
    // they are looked up. Files with a picture are indexed by their aspect ratio and the four
    // 16-bit quarters of its hash: two pictures within the limit differ in at most two bits of
    // some quarter, so the quarters near the anchor's name every candidate. Files without a
    // picture join any anchor of their aspect ratio; they are listed per aspect ratio, in the
    // order of the play times.
    static_assert(PictureHash::kSameLimit < 4 * 3, "a quarter within two bits must exist");
    constexpr size_t kScanLimit = 128;
    std::vector<char> taken(files.size(), 0);
    QHash<quint64, std::vector<uint32_t>> byQuarter;
    struct Run // positions in order, with jumps over the taken ones
    {
        std::vector<uint32_t> positions;
        std::vector<uint32_t> jump;
    };
    QHash<int, Run> withoutPicture, byAspect;
    const auto quarterKey = [](int aspect, int quarter, uint64_t value) {
        return (quint64(uint32_t(aspect)) << 20) | (quint64(quarter) << 16) | value;
    };
    // The picture of each file in the order of the play times, fetched once: the scans below
    // ask for the pictures of their neighbours again and again, and a million files spread
    // over memory made that most of the search. Only files with a partner are ever asked.
    std::vector<std::optional<uint64_t>> pictures(files.size());
    for (size_t k = 0; k < files.size(); ++k) {
        if (partnered[k])
            pictures[k] = hashOf(files[byDuration[k]].front());
    }
    const auto pictureAt = [&](size_t k) { return pictures[k]; };
    bool indexed = false;
    const auto buildIndex = [&] {
        indexed = true;
        for (size_t k = 0; k < keys.size(); ++k) {
            if (!partnered[k])
                continue; // alone in its window: only its own copies make a group
            const std::optional<uint64_t> h = pictureAt(k);
            byAspect[keys[k].aspect].positions.push_back(uint32_t(k));
            if (!h) {
                withoutPicture[keys[k].aspect].positions.push_back(uint32_t(k));
                continue;
            }
            for (int q = 0; q < 4; ++q)
                byQuarter[quarterKey(keys[k].aspect, q, (*h >> (16 * q)) & 0xffff)].push_back(uint32_t(k));
        }
        for (QHash<int, Run>* runs : {&withoutPicture, &byAspect}) {
            for (Run& r : *runs) {
                r.jump.resize(r.positions.size());
                std::iota(r.jump.begin(), r.jump.end(), uint32_t(0));
            }
        }
    };
    // The first position of a run at or after t that is not taken; the taken ones met on the
    // way are jumped over next time.
    const auto firstFree = [&taken](Run& r, size_t t) {
        size_t free = t;
        while (free < r.positions.size() && taken[r.positions[free]])
            free = r.jump[free] > free ? r.jump[free] : free + 1;
        while (t < free && t < r.positions.size()) {
            const size_t next = r.jump[t] > t ? r.jump[t] : t + 1;
            r.jump[t] = uint32_t(free);
            t = next;
        }
        return free;
    };
    // The quarters within two bits of a value.
    std::vector<uint64_t> near{0};
    for (int a = 0; a < 16; ++a) {
        near.push_back(uint64_t(1) << a);
        for (int b = a + 1; b < 16; ++b)
            near.push_back((uint64_t(1) << a) | (uint64_t(1) << b));
    }
    std::vector<size_t> seenBy(files.size(), SIZE_MAX);
    std::vector<Group> result;
    // Kept between the anchors: a million files must not cost three allocations each.
    std::vector<size_t> found, cluster, originals;
    for (size_t i = 0; i < byDuration.size(); ++i) {
        if (cancelledAt(i))
            return {};
        const size_t anchor = byDuration[i];
        if (taken[i])
            continue;
        taken[i] = 1;
        found.clear();
        const auto within = [&](size_t j) { return keys[j].duration - keys[i].duration <= kDurationWindow; };
        const auto fits = [&](size_t j) { return !taken[j] && keys[j].size != keys[i].size && seenBy[j] != i; };
        const auto walk = [&](Run& run) {
            const auto from = std::upper_bound(run.positions.begin(), run.positions.end(), uint32_t(i));
            for (size_t t = firstFree(run, size_t(from - run.positions.begin())); t < run.positions.size() && within(run.positions[t]);
                 t = firstFree(run, t + 1)) {
                const size_t j = run.positions[t];
                if (fits(j)) {
                    seenBy[j] = i;
                    found.push_back(j);
                }
            }
        };
        const std::optional<uint64_t> anchorHash = partnered[i] ? pictureAt(i) : std::nullopt;
        if (!partnered[i]) {
            // nothing to look for
        } else if (windowEnd[i] - i <= kScanLimit) {
            for (size_t j = i + 1; j < windowEnd[i]; ++j) {
                if (!partnered[j] || !fits(j) || keys[j].aspect != keys[i].aspect)
                    continue;
                if (anchorHash) {
                    const std::optional<uint64_t> h = pictureAt(j);
                    if (h && PictureHash::distance(*anchorHash, *h) > PictureHash::kSameLimit)
                        continue; // the pictures differ
                }
                seenBy[j] = i;
                found.push_back(j);
            }
        } else if (!anchorHash) {
            if (!indexed)
                buildIndex();
            walk(byAspect[keys[i].aspect]); // no picture to say no: every file of its shape
        } else {
            if (!indexed)
                buildIndex();
            walk(withoutPicture[keys[i].aspect]);
            const uint64_t h = *anchorHash;
            for (int q = 0; q < 4; ++q) {
                const uint64_t quarter = (h >> (16 * q)) & 0xffff;
                for (uint64_t flip : near) {
                    const auto list = byQuarter.constFind(quarterKey(keys[i].aspect, q, quarter ^ flip));
                    if (list == byQuarter.constEnd())
                        continue;
                    for (auto it = std::upper_bound(list->begin(), list->end(), uint32_t(i)); it != list->end() && within(*it);
                         ++it) {
                        const size_t j = *it;
                        if (fits(j) && PictureHash::distance(h, *pictureAt(j)) <= PictureHash::kSameLimit) {
                            seenBy[j] = i;
                            found.push_back(j);
                        }
                    }
                }
            }
        }
        std::sort(found.begin(), found.end());
        cluster.assign(1, anchor);
        for (size_t j : found) {
            taken[j] = 1;
            cluster.push_back(byDuration[j]);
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
        originals.clear();
        for (size_t f : cluster) {
            // A file catalogued once is its own original: no dates, names or sizes to weigh.
            if (files[f].size() == 1) {
                originals.push_back(files[f].front());
                continue;
            }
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
