/*
 * Workers check, make and store the storyboards, while run goes through the entries in order,
 * waits for each and hands its outcome to the context. Items are fixed in the constructor, and a
 * worker writes only to its own item.
 */
#include "StoryboardJob.h"

#include "StoryboardMaker.h"
#include "jobs/JobContext.h"
#include "jobs/WorkAhead.h"
#include "model/CListData.h"

#include <memory>

namespace zelkora {

StoryboardJob::StoryboardJob(StoryboardCache& cache, const std::vector<CListData*>& entries, const QString& owner,
                             const Options& options, int workers)
    : m_cache(cache), m_owner(owner), m_options(options), m_workers(std::max(workers, 1))
{
    // Key and path are copied here so that the workers never read the entry itself.
    for (CListData* e : entries)
        m_items.push_back({e, StoryboardCache::keyOf(*e), e->fullPath(), {}, false, false});
}

QString StoryboardJob::title() const { return QStringLiteral("Bildfolgen bilden"); }

void StoryboardJob::run(JobContext& context)
{
    const int total = count();
    // No more workers than entries, yet at least one: 8 workers for 3 entries give 3, for none 1.
    WorkAhead work(m_items.size(), std::min(m_workers, std::max(total, 1)), [this, &context]() -> WorkAhead::Worker {
        auto maker = std::make_shared<StoryboardMaker>(m_options.size, m_options.frames);
        return [this, &context, maker](size_t i) {
            Item& item = m_items[i];
            const auto stop = [&context] { return context.cancelled(); };
            if (stop())
                return;
            if (!m_options.again && m_cache.isCurrent(item.key, item.path, m_options.frames)) {
                item.kept = true;
                return;
            }
            item.board = maker->make(item.path, stop);
            if (!item.board.isEmpty() && !stop())
                item.stored = m_cache.store(item.key, item.board, m_options.frames, m_owner, item.path);
        };
    });
    for (int i = 0; i < total && !context.cancelled(); ++i) {
        context.progress(i + 1, total, m_items[size_t(i)].path);
        work.waitFor(size_t(i));
        // The board may be moved only after waitFor, as the worker fills it until then.
        context.apply([this, i, &context, board = std::move(m_items[size_t(i)].board)]() {
            const Item& item = m_items[size_t(i)];
            if (item.kept)
                return;
            if (!item.stored) {
                // After a cancel, an item not stored may simply not have been tried, so it is not
                // reported as missed.
                if (!context.cancelled())
                    m_missed << item.path;
                return;
            }
            ++m_made;
            if (onStored)
                onStored(item.entry, board);
        });
    }
    m_cache.trim();
}

} // namespace zelkora
