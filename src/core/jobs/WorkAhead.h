#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace zelkora {

// Items 0..count-1 worked on by several threads while the owning thread takes the results in
// order. Each thread first makes its own worker (a function that keeps whatever it can between
// items: a library handle, a decoder's scaler) and calls it for one item after another. The
// workers stay a few items ahead of the one taken last, so that stopping early waits for at most
// the items being worked on at that moment.
class WorkAhead
{
public:
    using Worker = std::function<void(size_t index)>;

    WorkAhead(size_t count, int threads, std::function<Worker()> makeWorker);
    // Stops handing out items and waits for the ones being worked on.
    ~WorkAhead();
    WorkAhead(const WorkAhead&) = delete;
    WorkAhead& operator=(const WorkAhead&) = delete;

    // Waits until item i is done; whatever the worker wrote for it is the caller's from then on.
    void waitFor(size_t i);
    // The highest item the owning thread has asked for so far.
    size_t current() const;

private:
    void run(const std::function<Worker()>& makeWorker);

    size_t m_count;
    std::vector<char> m_done;
    size_t m_next = 0;   // the next item a worker takes
    size_t m_taken = 0;  // the item the owning thread asked for last
    size_t m_window = 0; // how far the workers may run ahead of it
    bool m_stop = false;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::thread> m_threads;
};

} // namespace zelkora
