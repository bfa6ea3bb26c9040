/*
 * Worker threads claim indices in ascending order under one mutex and work on them unlocked, while
 * waitFor() moves the window forward and blocks until its item is marked done. Workers and owner
 * sleep on the same condition variable, hence notify_all().
 */
#include "WorkAhead.h"

#include <algorithm>

namespace zelkora {

WorkAhead::WorkAhead(size_t count, int threads, std::function<Worker()> makeWorker)
    : m_count(count), m_done(count, 0)
{
    const int n = std::max(1, threads);
    m_window = size_t(n) * 4;
    for (int i = 0; i < n; ++i)
        m_threads.emplace_back([this, makeWorker] { run(makeWorker); });
}

WorkAhead::~WorkAhead()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    for (std::thread& t : m_threads)
        t.join();
}

void WorkAhead::run(const std::function<Worker()>& makeWorker)
{
    {
        // Nothing to do: no worker is made (it may be costly, a library instance).
        std::lock_guard lock(m_mutex);
        if (m_stop || m_next >= m_count)
            return;
    }
    const Worker work = makeWorker();
    for (;;) {
        size_t i = 0;
        {
            std::unique_lock lock(m_mutex);
            // With 2 threads the window is 8: while m_taken is 0, items 0 to 7 may start, and item
            // 8 needs waitFor(1) or higher.
            m_changed.wait(lock, [this] { return m_stop || m_next >= m_count || m_next < m_taken + m_window; });
            if (m_stop || m_next >= m_count)
                return;
            i = m_next++;
        }
        work(i);
        {
            std::lock_guard lock(m_mutex);
            m_done[i] = 1;
        }
        m_changed.notify_all();
    }
}

void WorkAhead::waitFor(size_t i)
{
    std::unique_lock lock(m_mutex);
    // Asking again for an earlier item must not move the window back.
    m_taken = std::max(m_taken, i);
    m_changed.notify_all();
    m_changed.wait(lock, [&] { return i >= m_count || m_done[i]; });
}

size_t WorkAhead::current() const
{
    std::lock_guard lock(m_mutex);
    return m_taken;
}

} // namespace zelkora
