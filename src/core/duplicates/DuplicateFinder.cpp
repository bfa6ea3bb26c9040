#include "DuplicateFinder.h"

#include "PictureHash.h"
#include "model/CListData.h"
#include "model/CMediaInfoData.h"
#include "model/CZelkoraDoc.h"

#include <QHash>
#include <algorithm>
#include <numeric>
#include <optional>
#include <unordered_map>

namespace zelkora {

namespace {

// Play times this close are the same recording encoded again.
constexpr int64_t kDurationWindow = 500;

struct UnionFind
{
    explicit UnionFind(size_t n) : parent(n) { std::iota(parent.begin(), parent.end(), size_t(0)); }
    size_t root(size_t i)
    {
        while (parent[i] != i)
            i = parent[i] = parent[parent[i]];
        return i;
    }
    void join(size_t a, size_t b) { parent[root(a)] = root(b); }
    std::vector<size_t> parent;
};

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

std::vector<DuplicateFinder::Group> DuplicateFinder::find(std::vector<Member> members)
{
    const size_t n = members.size();
    UnionFind sets(n);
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

    // Sorted by play time: the same size and play time are neighbours, and so are the play
    // times within the window.
    std::vector<size_t> byDuration(n);
    std::iota(byDuration.begin(), byDuration.end(), size_t(0));
    std::sort(byDuration.begin(), byDuration.end(), [&](size_t a, size_t b) {
        return members[a].duration != members[b].duration ? members[a].duration < members[b].duration : a < b;
    });
    for (size_t i = 0; i < n; ++i) {
        const size_t a = byDuration[i];
        for (size_t j = i + 1; j < n; ++j) {
            const size_t b = byDuration[j];
            if (members[b].duration - members[a].duration > kDurationWindow)
                break;
            // The same size and play time is one file whatever the pictures say (the group is
            // marked doubtful below); another size needs pictures that do not contradict.
            if (members[a].size == members[b].size && members[a].duration == members[b].duration)
                sets.join(a, b);
            else if (members[a].size != members[b].size && members[a].aspect == members[b].aspect
                     && picturesOf(a, b) != Pictures::Different)
                sets.join(a, b);
        }
    }

    std::unordered_map<size_t, size_t> groupOf;
    std::vector<Group> groups;
    for (size_t i = 0; i < n; ++i) {
        const size_t r = sets.root(i);
        auto [it, fresh] = groupOf.emplace(r, groups.size());
        if (fresh)
            groups.emplace_back();
        groups[it->second].members.push_back(members[i]);
    }
    std::vector<Group> result;
    for (size_t g = 0; g < groups.size(); ++g) {
        Group& group = groups[g];
        if (group.members.size() < 2)
            continue;
        const int64_t size = group.members.front().size;
        const bool oneSize = std::all_of(group.members.begin(), group.members.end(),
                                          [size](const Member& m) { return m.size == size; });
        group.kind = oneSize ? Kind::SameFile : Kind::Reencoded;
        // The pictures: different somewhere, alike wherever both are known, or not known.
        bool anyKnown = false, anyDifferent = false;
        for (size_t i = 1; i < group.members.size(); ++i) {
            const Member& a = group.members.front();
            const Member& b = group.members[i];
            uint64_t ha = 0, hb = 0;
            if (!a.thumbnail.isEmpty() && !b.thumbnail.isEmpty() && PictureHash::ofJpeg(a.thumbnail, &ha)
                && PictureHash::ofJpeg(b.thumbnail, &hb)) {
                anyKnown = true;
                anyDifferent = anyDifferent || PictureHash::distance(ha, hb) > PictureHash::kSameLimit;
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
