#include "DuplicateSearch.h"

#include "jobs/JobContext.h"

namespace zelkora {

DuplicateSearch::DuplicateSearch(std::vector<DuplicateFinder::Member> members, int threads)
    : m_members(std::move(members)), m_threads(threads)
{
}

QString DuplicateSearch::title() const { return QStringLiteral("Doppelte Videos werden gesucht ..."); }

void DuplicateSearch::run(JobContext& context)
{
    context.progress(0, 0, QString());
    std::vector<DuplicateFinder::Group> groups =
        DuplicateFinder::find(std::move(m_members), [&context] { return context.cancelled(); }, m_threads);
    if (context.cancelled())
        return;
    context.apply([this, groups = std::move(groups)]() mutable { m_groups = std::move(groups); });
}

} // namespace zelkora
