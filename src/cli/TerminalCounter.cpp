/*
 * Draws a running count over itself on standard error with carriage returns, and ends that line
 * once when the count is over.
 */
#include "TerminalCounter.h"

#include <cstdio>
#include <unistd.h>

namespace zelkora {

TerminalCounter::TerminalCounter(QString label) : m_label(std::move(label)), m_enabled(isatty(2)) {}

void TerminalCounter::show(int current, int total)
{
    // The last count passes the 100 ms limit, so the line ends on total/total.
    if (!m_enabled || (m_clock.isValid() && m_clock.elapsed() < 100 && current != total))
        return;
    m_clock.start();
    const QString text = total > 0 ? QStringLiteral("\r%1 %2/%3").arg(m_label).arg(current).arg(total)
                                   : QStringLiteral("\r%1 %2").arg(m_label).arg(current);
    std::fputs(text.toUtf8().constData(), stderr);
    std::fflush(stderr);
    m_shown = true;
}

void TerminalCounter::finish()
{
    if (m_shown)
        std::fputs("\n", stderr);
    m_shown = false;
}

} // namespace zelkora
