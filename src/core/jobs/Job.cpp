/*
 * Runs a job in place: steps are called as they are handed over, and finish() gets the final
 * cancel state.
 */
#include "Job.h"

#include "JobContext.h"

namespace zelkora {

Job::~Job() = default;

void Job::finish(bool) {}

bool Job::runHere(const std::function<void(int, int, const QString&)>& onProgress)
{
    JobContext context([](std::function<void()> step) { step(); }, onProgress);
    run(context);
    const bool cancelled = context.cancelled();
    finish(cancelled);
    return !cancelled;
}

} // namespace zelkora
