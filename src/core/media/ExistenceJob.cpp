/*
 * Looks up files batch by batch on the worker and sends each batch of answers back as one apply
 * step. m_items is filled in the constructor and only read afterwards, so both threads use it
 * without a lock; entries and m_missing are touched only in the apply steps.
 */
#include "ExistenceJob.h"

#include "jobs/JobContext.h"
#include "model/CListData.h"
#include "model/CZelkoraDoc.h"
#include "platform/LocalPath.h"

namespace zelkora {

namespace {

constexpr int kBatch = 2000;

} // namespace

ExistenceJob::ExistenceJob(CZelkoraDoc& doc, const std::vector<CListData*>& entries) : m_doc(doc)
{
    m_items.reserve(entries.size());
    for (CListData* e : entries)
        m_items.push_back({e, e->effectiveDirectory(), e->fileName});
}

QString ExistenceJob::title() const { return QStringLiteral("Test auf Existenz"); }

void ExistenceJob::run(JobContext& context)
{
    const int total = int(m_items.size());
    for (int begin = 0; begin < total && !context.cancelled(); begin += kBatch) {
        // 5000 entries give the ranges 0-1999, 2000-3999 and 4000-4999.
        const int end = std::min(total, begin + kBatch);
        std::vector<char> exists;
        exists.reserve(size_t(end - begin));
        QString path;
        for (int i = begin; i < end && !context.cancelled(); ++i) {
            const Item& item = m_items[size_t(i)];
            path = item.directory + item.name;
            exists.push_back(LocalPath::exists(path) ? 1 : 0);
        }
        // After a cancel inside the batch, exists holds only the answers found so far; these are
        // still reported and stored.
        context.progress(begin + int(exists.size()), total, path);
        context.apply([this, begin, exists = std::move(exists)] {
            for (size_t k = 0; k < exists.size(); ++k) {
                // contains() is asked first, so that the pointer of a removed entry is not
                // followed.
                const Item& item = m_items[size_t(begin) + k];
                // Only for entries still in the project with the path that was looked up.
                if (m_doc.contains(item.entry) && item.entry->fileName == item.name
                    && item.entry->effectiveDirectory() == item.directory) {
                    item.entry->fileExists = exists[k];
                    m_missing += exists[k] ? 0 : 1;
                }
            }
            if (onBatch)
                onBatch();
        });
    }
}

} // namespace zelkora
