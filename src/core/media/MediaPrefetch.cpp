/*
 * Runs the record reader over a job list on worker threads and lets the caller take each record by
 * its index.
 */
#include "MediaPrefetch.h"

#include "app/SettingsStore.h"

#include "CMediaInfoReader.h"
#include "MediaInfoLibrary.h"
#include "platform/LocalPath.h"

#include <algorithm>
#include <thread>

namespace zelkora {

MediaPrefetch::MediaPrefetch(std::vector<Job> jobs, int workers) : m_jobs(std::move(jobs))
{
    m_work = std::make_unique<WorkAhead>(m_jobs.size(), workers, [this]() -> WorkAhead::Worker {
        // A MediaInfo handle per thread, kept for all its files.
        auto handle = std::make_shared<MediaInfoLibrary::ThreadHandle>();
        // ThreadHandle cannot be copied, so the lambda shares it, and it lasts as long as the
        // lambda does.
        return [this, handle](size_t i) {
            Job& job = m_jobs[i];
            if (LocalPath::exists(job.path))
                CMediaInfoReader::read(job.path, CMediaInfoReader::Full, job.record, 0);
        };
    });
}

MediaPrefetch::~MediaPrefetch() = default;

CMediaInfoData MediaPrefetch::take(size_t i)
{
    if (i >= m_jobs.size())
        return {};
    // The wait comes first: until it returns, the worker may still be writing the record.
    m_work->waitFor(i);
    return std::move(m_jobs[i].record);
}

} // namespace zelkora
