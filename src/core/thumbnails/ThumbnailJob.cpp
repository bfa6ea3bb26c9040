#include "ThumbnailJob.h"

#include "jobs/JobContext.h"
#include "model/CListData.h"
#include "model/CZelkoraDoc.h"

namespace zelkora {

ThumbnailJob::ThumbnailJob(CVlcLibrary& library, CZelkoraDoc& doc, const std::vector<CListData*>& entries,
                           const ThumbnailMaker::Options& options)
    : m_library(library), m_doc(doc), m_options(options)
{
    for (CListData* e : entries)
        m_items.push_back({e, e->fullPath()});
}

QString ThumbnailJob::title() const { return QStringLiteral("Miniaturbilder bilden"); }

void ThumbnailJob::run(JobContext& context)
{
    const int total = count();
    for (int i = 0; i < total && !context.cancelled(); ++i) {
        const Item item = m_items[size_t(i)];
        context.progress(i + 1, total, item.path);
        context.apply([this, i] {
            if (onBegun)
                onBegun(i);
        });
        QByteArray jpeg = ThumbnailMaker::make(m_library, item.path, m_options);
        context.apply([this, i, item, jpeg = std::move(jpeg)]() mutable {
            if (jpeg.isEmpty()) {
                m_missed << item.path;
            } else if (m_doc.holds(item.entry, item.path)) {
                item.entry->setThumbnail(std::move(jpeg));
                m_doc.setModifiedFlag(true);
                ++m_stored;
                if (onStored)
                    onStored(item.entry);
            }
            if (onDone)
                onDone(i);
        });
    }
}

} // namespace zelkora
