#pragma once

#include <QObject>
#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

class QThread;

namespace zelkora {

class Job;
class JobContext;

// Runs one job on a worker thread for the thread that made it: apply steps and progress reach
// the owner through its event loop, never through a loop of its own. wait() lets the owner end a
// run where it stands (closing the window): it blocks until the worker is done, then applies
// what the worker handed over, so nothing it did is lost.
class JobThread : public QObject
{
    Q_OBJECT
public:
    struct Progress
    {
        int done = 0;
        int total = 0;
        QString current;
    };

    explicit JobThread(std::shared_ptr<Job> job, QObject* parent = nullptr);
    // Cancels and waits for the worker; steps not applied yet are dropped.
    ~JobThread() override;

    const Job& job() const { return *m_job; }
    void start();
    void cancel();
    // Started and not finished yet.
    bool isRunning() const { return m_started && !m_finished; }
    bool isFinished() const { return m_finished; }
    bool wasCancelled() const;
    Progress progress() const;
    // Blocks until the worker has ended, applies its last results and finishes the job.
    void wait();
    // The same when the worker ends within ms milliseconds (any time: ms < 0); false (and
    // nothing done) if not.
    bool waitFor(int ms);

Q_SIGNALS:
    // New progress (at most one queued at a time).
    void progressed();
    // After the job's finish(), on the owning thread.
    void finished(bool cancelled);

private:
    void post(std::function<void()> step);
    void report(int done, int total, const QString& current);
    void drain();
    void announceProgress();
    void complete();

    std::shared_ptr<Job> m_job;
    std::unique_ptr<JobContext> m_context;
    std::unique_ptr<QThread> m_thread;
    mutable std::mutex m_mutex;
    std::deque<std::function<void()>> m_steps;
    Progress m_progress;
    uint64_t m_progressSerial = 0;
    uint64_t m_progressShown = 0;
    bool m_drainPosted = false;
    bool m_progressPosted = false;
    bool m_started = false;
    bool m_finished = false;
};

} // namespace zelkora
