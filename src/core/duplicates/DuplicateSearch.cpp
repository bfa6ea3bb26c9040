/*
 * Runs the duplicate grouping as one job: loads the stored picture hashes when a cache path is
 * given, hands the members to the finder, saves the hashes and delivers the groups through the job
 * context.
 */
#include "DuplicateSearch.h"

#include "PictureHashCache.h"
#include "jobs/JobContext.h"

#include <optional>

namespace zelkora {

DuplicateSearch::DuplicateSearch(std::vector<DuplicateFinder::Member> members, QString cachePath, int threads)
    : m_members(std::move(members)), m_cachePath(std::move(cachePath)), m_threads(threads)
{
}

QString DuplicateSearch::title() const { return QStringLiteral("Doppelte Videos werden gesucht ..."); }

void DuplicateSearch::run(JobContext& context)
{
    context.progress(0, 0, QString());
    std::optional<PictureHashCache> cache;
    if (!m_cachePath.isEmpty()) {
        cache.emplace(m_cachePath);
        cache->load();
    }
    // The members are moved out here, so one object serves one run.
    std::vector<DuplicateFinder::Group> groups = DuplicateFinder::find(
        std::move(m_members), [&context] { return context.cancelled(); }, m_threads, cache ? &*cache : nullptr);
    // Even a cancelled search keeps the hashes it made: the next one starts further on.
    if (cache)
        cache->save();
    if (context.cancelled())
        return;
    // m_groups is set only here, so it stays empty after a cancelled run.
    context.apply([this, groups = std::move(groups)]() mutable { m_groups = std::move(groups); });
}

} // namespace zelkora
