#pragma once

#include <QString>
#include <functional>

namespace zelkora {

class JobContext;

// Long work of the program (reading media properties, camera data, thumbnails, writing GPX
// files, walking dropped folders, checking which files exist): made on the thread that owns the
// document from copies of what it needs, run() on a worker, and every result handed back as an
// apply step that runs on the owning thread, the only place that touches entries. The window
// runs jobs through a JobThread; zkat runs the same job in place (runHere), so that which
// entries a job takes and what it stores is written once.
class Job
{
public:
    virtual ~Job();

    // What the job does, for progress windows and the question at close ("Miniaturbilder
    // bilden").
    virtual QString title() const = 0;
    // On the worker. Looks at context.cancelled() between files and inside long waits, reports
    // progress and hands each result to context.apply().
    virtual void run(JobContext& context) = 0;
    // On the owning thread after the last apply step, cancelled or not.
    virtual void finish(bool cancelled);

    // Runs the job on this thread: apply steps run at once. onProgress(done, total, current)
    // may be called from other threads when the job reads in parallel. Answers whether it ran to
    // its end.
    bool runHere(const std::function<void(int, int, const QString&)>& onProgress = {});
};

} // namespace zelkora
