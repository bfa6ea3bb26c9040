#pragma once

#include <QString>
#include <atomic>
#include <functional>

namespace zelkora {

// What a running job sees of its owner: the cancel flag, where progress goes, and where its
// results go (queued to the owning thread by a JobThread, run at once in zkat).
class JobContext
{
public:
    using Apply = std::function<void(std::function<void()>)>;
    using Progress = std::function<void(int done, int total, const QString& current)>;

    JobContext(Apply apply, Progress progress);

    bool cancelled() const { return m_cancel.load() != 0; }
    // For code below the job that waits by itself (a child process, a player).
    const std::atomic<int>* cancelFlag() const { return &m_cancel; }
    void cancel() { m_cancel = 1; }

    void progress(int done, int total, const QString& current) const;
    // A step that touches entries: it runs on the owning thread, in the order handed over.
    void apply(std::function<void()> step) const;

private:
    Apply m_apply;
    Progress m_progress;
    std::atomic<int> m_cancel{0};
};

} // namespace zelkora
