/*
 * Passes progress and result steps straight to the two callbacks given at construction; where a
 * callback is empty, the call is dropped.
 */
#include "JobContext.h"

namespace zelkora {

JobContext::JobContext(Apply apply, Progress progress) : m_apply(std::move(apply)), m_progress(std::move(progress)) {}

void JobContext::progress(int done, int total, const QString& current) const
{
    if (m_progress)
        m_progress(done, total, current);
}

void JobContext::apply(std::function<void()> step) const
{
    if (m_apply)
        m_apply(std::move(step));
}

} // namespace zelkora
