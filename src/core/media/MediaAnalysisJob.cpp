/*
 * Copies each entry's path and record up front, reads the files in the background and stores the
 * results one entry at a time. The loop in run takes the prefetched records by index, adds
 * existence and write time, and passes each set through the job context to store. Because run
 * works on the copies, entries are touched only in the constructor and in store.
 */
#include "MediaAnalysisJob.h"

#include "ListRefresh.h"
#include "MediaInfoLibrary.h"
#include "MediaPrefetch.h"
#include "app/StringTable.h"
#include "jobs/JobContext.h"
#include "model/CListData.h"
#include "model/CZelkoraDoc.h"
#include "platform/LocalPath.h"

namespace zelkora {

MediaAnalysisJob::MediaAnalysisJob(CZelkoraDoc& doc, const std::vector<CListData*>& entries, int mode, int workers)
    : m_doc(doc), m_mode(mode), m_workers(std::max(workers, 1))
{
    m_items.reserve(entries.size());
    for (CListData* e : entries)
        m_items.push_back({e, e->fullPath(), e->mediaInfo ? *e->mediaInfo : CMediaInfoData()});
}

QString MediaAnalysisJob::title() const { return StringTable::text(377); }

void MediaAnalysisJob::run(JobContext& context)
{
    const int total = count();
    std::unique_ptr<MediaPrefetch> prefetch;
    // Without the rebuild bit or the library no prefetch starts, and each record stays the copy
    // made at construction.
    if ((m_mode & ListRefresh::RebuildMediaInfo) && MediaInfoLibrary::instance().isAvailable() && total > 0) {
        std::vector<MediaPrefetch::Job> jobs;
        jobs.reserve(m_items.size());
        for (const Item& item : m_items)
            jobs.push_back({item.path, item.record});
        prefetch = std::make_unique<MediaPrefetch>(std::move(jobs), m_workers);
    }
    for (int i = 0; i < total && !context.cancelled(); ++i) {
        const Item& item = m_items[size_t(i)];
        context.progress(i + 1, total, item.path);
        const bool exists = LocalPath::exists(item.path);
        CMediaInfoData record = prefetch ? prefetch->take(size_t(i)) : item.record;
        const QDateTime written = exists && (m_mode & ListRefresh::DateFromFile) ? LocalPath::lastModified(item.path)
                                                                                 : QDateTime();
        context.apply([this, i, exists, record = std::move(record), written] {
            store(m_items[size_t(i)], exists, record, written);
        });
    }
    // Stopping early: the workers end after the files they are reading (the prefetch's end).
}

void MediaAnalysisJob::store(const Item& item, bool exists, const CMediaInfoData& record, const QDateTime& written)
{
    // The entry may have left the project since the copy was made, so the pointer is checked
    // before it is dereferenced.
    if (!m_doc.holds(item.entry, item.path))
        return;
    CListData& entry = *item.entry;
    entry.fileExists = exists ? 1 : 0;
    if (exists) {
        if ((m_mode & ListRefresh::RebuildMediaInfo) && MediaInfoLibrary::instance().isAvailable()) {
            if (!entry.mediaInfo)
                entry.mediaInfo = std::make_unique<CMediaInfoData>();
            *entry.mediaInfo = record;
        }
        // Comes after the record is stored, since takeDate prefers the modification date in it.
        if (m_mode & ListRefresh::DateFromFile)
            ListRefresh::takeDate(entry, written);
        m_doc.setModifiedFlag(true);
    }
    // Also called for a missing file, whose record and date stay as they were.
    if (onStored)
        onStored(item.entry);
}

} // namespace zelkora
