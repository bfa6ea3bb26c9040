/*
 * Starts jobs on threads of their own and keeps track of them until they finish. The run methods
 * go through launch(), which lists the thread, takes it off again on finished and reports both
 * with busyChanged. m_quiet marks the threads whose titles are kept out of the question at
 * closing. stopForClose() asks about the others, then stopAll() cancels and waits for everything.
 */
#include "JobRunner.h"

#include "JobDialog.h"
#include "Prompt.h"
#include "jobs/Job.h"
#include "jobs/JobThread.h"

#include <QWidget>

namespace zelkora {

JobRunner::JobRunner(QWidget* window) : m_window(window) {}

JobRunner::~JobRunner()
{
    // Done here because QObject deletes its children only after m_threads and the other members
    // are gone. Deleting a null entry does nothing.
    for (const QPointer<JobThread>& t : m_threads)
        delete t.data(); // cancels and waits
}

JobThread* JobRunner::launch(const std::shared_ptr<Job>& job, JobDialog* dialog)
{
    auto* thread = new JobThread(job, this);
    m_threads.push_back(thread);
    // The thread is still emitting its signal at this point, so it goes by deleteLater() and not
    // by a direct delete.
    connect(thread, &JobThread::finished, this, [this, thread] {
        std::erase(m_threads, QPointer<JobThread>(thread));
        thread->deleteLater();
        Q_EMIT busyChanged();
    });
    // Connected before start(), so that the dialog misses no signal.
    if (dialog)
        dialog->follow(thread);
    thread->start();
    Q_EMIT busyChanged();
    return thread;
}

bool JobRunner::runModal(const std::shared_ptr<Job>& job, const QString& cancelQuestion)
{
    return waitModal(launch(job, nullptr), cancelQuestion);
}

bool JobRunner::waitModal(JobThread* thread, const QString& cancelQuestion)
{
    // The thread may be deleted while the dialog's event loop runs; the QPointer is then null and
    // the check after it skips the wait.
    const QPointer<JobThread> watched(thread);
    if (!watched || watched->isFinished())
        return watched && !watched->wasCancelled();
    JobDialog dialog(cancelQuestion, m_window);
    dialog.setModal(true);
    dialog.follow(watched);
    // Kept from the signal, because the thread may no longer exist when the answer is returned.
    bool cancelled = false;
    connect(watched, &JobThread::finished, &dialog, [&cancelled](bool c) { cancelled = c; });
    Prompt::exec(dialog);
    // A dialog closed some other way (a test, the window manager) still waits for its job.
    if (watched && watched->isRunning())
        watched->wait();
    return !cancelled;
}

JobThread* JobRunner::runModeless(const std::shared_ptr<Job>& job, JobDialog* dialog)
{
    dialog->setModal(false);
    // The finished signal deletes the dialog, so closing it must not.
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    JobThread* thread = launch(job, dialog);
    connect(thread, &JobThread::finished, dialog, &QObject::deleteLater);
    dialog->show();
    return thread;
}

JobThread* JobRunner::runQuiet(const std::shared_ptr<Job>& job)
{
    JobThread* thread = launch(job, nullptr);
    // Deleted threads leave null entries here; sweeping them on each quiet run keeps the list from
    // growing.
    std::erase_if(m_quiet, [](const QPointer<JobThread>& t) { return t.isNull(); });
    m_quiet.push_back(thread);
    return thread;
}

bool JobRunner::isBusy() const
{
    return std::any_of(m_threads.begin(), m_threads.end(), [](const QPointer<JobThread>& t) { return t && t->isRunning(); });
}

QStringList JobRunner::runningTitles() const
{
    QStringList titles;
    for (const QPointer<JobThread>& t : m_threads) {
        const bool quiet = std::find(m_quiet.begin(), m_quiet.end(), t) != m_quiet.end();
        if (t && t->isRunning() && !quiet && !titles.contains(t->job().title()))
            titles << t->job().title();
    }
    return titles;
}

bool JobRunner::stopForClose()
{
    const QStringList titles = runningTitles();
    if (titles.isEmpty()) {
        stopAll(); // checks nobody watches end without a question
        return true;
    }
    const auto answer =
        Prompt::question(m_window,
                         QStringLiteral("Es laufen noch Arbeiten (%1). Abbrechen und beenden?").arg(titles.join(QStringLiteral(", "))),
                         QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return false;
    stopAll();
    return true;
}

void JobRunner::waitAll()
{
    // A copy, since a finished signal handled during a wait erases from m_threads and would
    // invalidate the iteration.
    const std::vector<QPointer<JobThread>> threads = m_threads;
    for (const QPointer<JobThread>& t : threads) {
        if (t)
            t->wait();
    }
}

void JobRunner::stopAll()
{
    // Every job is told to stop before the first wait, so they wind down side by side.
    for (const QPointer<JobThread>& t : m_threads) {
        if (t)
            t->cancel();
    }
    waitAll();
}

} // namespace zelkora
