/*
 * Workers fill each item's picture ahead of time, while run() walks the items in order and hands
 * two steps per file to the owning thread: one marks it begun, the other stores the result. Two
 * markers decide what a cancel spares: m_waiting for the workers, m_begun for the storing steps.
 */
#include "ThumbnailJob.h"

#include "jobs/JobContext.h"
#include "jobs/WorkAhead.h"
#include "model/CListData.h"
#include "model/CZelkoraDoc.h"

#include <memory>

namespace zelkora {

ThumbnailJob::ThumbnailJob(CVlcLibrary* library, CZelkoraDoc& doc, const std::vector<CListData*>& entries,
                           const ThumbnailMaker::Options& options, int workers)
    : m_library(library), m_doc(doc), m_options(options), m_workers(std::max(workers, 1))
{
    // The path is copied here, so workers need not touch an entry that may be gone by then.
    for (CListData* e : entries)
        m_items.push_back({e, e->fullPath(), {}});
}

QString ThumbnailJob::title() const { return QStringLiteral("Miniaturbilder bilden"); }

void ThumbnailJob::run(JobContext& context)
{
    const int total = count();
    m_waiting = 0;
    m_begun = -1;
    // No more workers than files: 8 allowed and 3 files give 3.
    WorkAhead work(m_items.size(), std::min(m_workers, std::max(total, 1)), [this, &context]() -> WorkAhead::Worker {
        auto maker = std::make_shared<ThumbnailMaker>(m_library, m_options);
        return [this, &context, maker](size_t i) {
            // After a cancel only the file the run waits for is finished.
            const auto stop = [this, &context, i] { return context.cancelled() && i > m_waiting.load(); };
            if (!stop())
                m_items[i].jpeg = maker->make(m_items[i].path, stop);
        };
    });
    for (int i = 0; i < total && !context.cancelled(); ++i) {
        // Set before the wait, or a cancel would stop the very file awaited.
        m_waiting = size_t(i);
        const QString path = m_items[size_t(i)].path;
        context.progress(i + 1, total, path);
        // The steps run in their order on the owning thread, some way behind the workers: what
        // was begun there before the cancel is the last file stored.
        context.apply([this, i, &context] {
            if (context.cancelled())
                return;
            m_begun = i;
            if (onBegun)
                onBegun(i);
        });
        work.waitFor(size_t(i));
        // Taken only after the wait, when the worker has finished writing it.
        context.apply([this, i, &context, jpeg = std::move(m_items[size_t(i)].jpeg)]() {
            const Item& item = m_items[size_t(i)];
            // If the cancel comes before file 6 is begun, m_begun stays 5: file 5 is still stored,
            // file 6 is dropped without onDone.
            if (context.cancelled() && i > m_begun)
                return;
            // An entry no longer held is neither stored nor missed, yet onDone still follows.
            if (jpeg.isEmpty()) {
                m_missed << item.path;
            } else if (m_doc.holds(item.entry, item.path)) {
                item.entry->setThumbnail(jpeg);
                m_doc.setModifiedFlag(true);
                ++m_stored;
                if (onStored)
                    onStored(item.entry, jpeg);
            }
            if (onDone)
                onDone(i);
        });
    }
}

} // namespace zelkora
