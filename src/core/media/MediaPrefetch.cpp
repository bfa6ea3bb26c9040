#include "MediaPrefetch.h"

#include "app/SettingsStore.h"

#include "CMediaInfoReader.h"
#include "MediaInfoLibrary.h"
#include "platform/LocalPath.h"

#include <algorithm>

namespace zelkora {

MediaPrefetch::MediaPrefetch(std::vector<Job> jobs, int workers)
    : m_jobs(std::move(jobs)), m_done(m_jobs.size(), 0)
{
    const int count = std::max(1, workers);
    m_window = size_t(count) * 4;
    for (int i = 0; i < count; ++i)
        m_threads.emplace_back([this] { work(); });
}

MediaPrefetch::~MediaPrefetch()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    for (std::thread& t : m_threads)
        t.join();
}

int MediaPrefetch::defaultWorkers()
{
    return int(std::max(1u, std::thread::hardware_concurrency()));
}

int MediaPrefetch::configuredWorkers(const SettingsStore& settings)
{
    const int jobs = settings.readInt(QString::fromLatin1(SettingsStore::kIni),
                                      QString::fromLatin1(SettingsStore::kAnalyseJobs), 0);
    return jobs > 0 ? jobs : defaultWorkers();
}

void MediaPrefetch::work()
{
    const MediaInfoLibrary::ThreadHandle handle;
    for (;;) {
        size_t i = 0;
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [this] {
                return m_stop || m_next >= m_jobs.size() || m_next < m_taken + m_window;
            });
            if (m_stop || m_next >= m_jobs.size())
                return;
            i = m_next++;
        }
        Job& job = m_jobs[i]; // this worker's alone until it is marked done
        if (LocalPath::exists(job.path))
            CMediaInfoReader::read(job.path, CMediaInfoReader::Full, job.record, 0);
        {
            std::lock_guard lock(m_mutex);
            m_done[i] = 1;
        }
        m_changed.notify_all();
    }
}

CMediaInfoData MediaPrefetch::take(size_t i)
{
    std::unique_lock lock(m_mutex);
    m_taken = std::max(m_taken, i);
    m_changed.notify_all();
    m_changed.wait(lock, [&] { return i >= m_jobs.size() || m_done[i]; });
    return i < m_jobs.size() ? std::move(m_jobs[i].record) : CMediaInfoData();
}

} // namespace zelkora
