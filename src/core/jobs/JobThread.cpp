#include "JobThread.h"

#include <QDeadlineTimer>

#include "Job.h"
#include "JobContext.h"

#include <QThread>

namespace zelkora {

JobThread::JobThread(std::shared_ptr<Job> job, QObject* parent)
    : QObject(parent), m_job(std::move(job)),
      m_context(std::make_unique<JobContext>([this](std::function<void()> step) { post(std::move(step)); },
                                             [this](int done, int total, const QString& current) {
                                                 report(done, total, current);
                                             }))
{
}

JobThread::~JobThread()
{
    if (m_thread) {
        m_context->cancel();
        m_thread->wait();
    }
}

void JobThread::start()
{
    if (m_started)
        return;
    m_started = true;
    m_thread.reset(QThread::create([this] { m_job->run(*m_context); }));
    // Delivered to this object's thread: the worker's end is handled where the entries live.
    connect(m_thread.get(), &QThread::finished, this, &JobThread::complete, Qt::QueuedConnection);
    m_thread->start();
}

void JobThread::cancel() { m_context->cancel(); }

bool JobThread::wasCancelled() const { return m_context->cancelled(); }

JobThread::Progress JobThread::progress() const
{
    std::lock_guard lock(m_mutex);
    return m_progress;
}

void JobThread::wait() { waitFor(-1); }

bool JobThread::waitFor(int ms)
{
    // A negative time waits for ever.
    if (!m_started || m_finished)
        return m_finished;
    if (!m_thread->wait(QDeadlineTimer(ms)))
        return false;
    complete();
    return true;
}

void JobThread::post(std::function<void()> step)
{
    std::lock_guard lock(m_mutex);
    m_steps.push_back(std::move(step));
    if (!m_drainPosted) {
        m_drainPosted = true;
        QMetaObject::invokeMethod(this, &JobThread::drain, Qt::QueuedConnection);
    }
}

void JobThread::report(int done, int total, const QString& current)
{
    std::lock_guard lock(m_mutex);
    m_progress = {done, total, current};
    ++m_progressSerial;
    if (!m_progressPosted) {
        m_progressPosted = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                {
                    std::lock_guard inner(m_mutex);
                    m_progressPosted = false;
                }
                announceProgress();
            },
            Qt::QueuedConnection);
    }
}

void JobThread::announceProgress()
{
    {
        std::lock_guard lock(m_mutex);
        if (m_progressShown == m_progressSerial)
            return;
        m_progressShown = m_progressSerial;
    }
    if (!m_finished)
        Q_EMIT progressed();
}

void JobThread::drain()
{
    // One step at a time from the queue: a step that waits for the job (a question answered
    // at close) drains the rest in their order, and this loop then finds the queue empty.
    // Progress reported before the steps is shown before them.
    announceProgress();
    for (;;) {
        std::function<void()> step;
        {
            std::lock_guard lock(m_mutex);
            if (m_steps.empty()) {
                m_drainPosted = false;
                return;
            }
            step = std::move(m_steps.front());
            m_steps.pop_front();
        }
        // The progress the job reported before handing over this step is shown before it runs.
        announceProgress();
        step();
    }
}

void JobThread::complete()
{
    if (m_finished)
        return;
    // The worker has ended: what it handed over is applied before the job hears it is done.
    drain();
    m_finished = true;
    const bool cancelled = m_context->cancelled();
    m_job->finish(cancelled);
    Q_EMIT finished(cancelled);
}

} // namespace zelkora
