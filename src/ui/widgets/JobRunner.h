#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <memory>
#include <vector>

class QWidget;

namespace zelkora {

class Job;
class JobDialog;
class JobThread;

// The window's long work: every job runs on a thread of its own through here, with its
// progress window, modal or modeless as its command has it. Closing the window first asks
// whether running work may stop, then cancels it and waits for it, so that what was done is
// applied before the save question, and no job outlives what it uses (libvlc, the document):
// the runner goes before them.
class JobRunner : public QObject
{
    Q_OBJECT
public:
    explicit JobRunner(QWidget* window);
    // Cancels and waits for every job; what they had not applied is dropped.
    ~JobRunner() override;

    // Runs the job with a modal progress window; returns when the job has finished (its
    // finish() has run). Answers whether it ran to its end.
    bool runModal(const std::shared_ptr<Job>& job, const QString& cancelQuestion);
    // The modal progress window of a job already running here (started quietly, say), until it
    // has finished. Answers whether it ran to its end.
    bool waitModal(JobThread* thread, const QString& cancelQuestion);
    // Runs the job with the modeless dialog given (made for it, owned from now on) and returns at
    // once; the dialog goes when the job has finished.
    JobThread* runModeless(const std::shared_ptr<Job>& job, JobDialog* dialog);
    // Runs the job without a window; closing the window stops it without a question.
    JobThread* runQuiet(const std::shared_ptr<Job>& job);

    bool isBusy() const;
    // The titles of the jobs still running that the user started and sees.
    QStringList runningTitles() const;
    // First thing when the window closes: false when work runs and the user keeps it running;
    // otherwise every job is cancelled and waited for, and what it did is applied.
    bool stopForClose();
    // Cancels every job and waits for it (its results are applied).
    void stopAll();
    // Waits for every job to end by itself (its results are applied).
    void waitAll();

Q_SIGNALS:
    // A job began or ended: the commands that wait for running work follow at once.
    void busyChanged();

private:
    JobThread* launch(const std::shared_ptr<Job>& job, JobDialog* dialog);

    QWidget* m_window;
    std::vector<QPointer<JobThread>> m_threads;
    std::vector<QPointer<JobThread>> m_quiet;
};

} // namespace zelkora
