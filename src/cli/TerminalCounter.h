#pragma once

#include <QElapsedTimer>
#include <QString>

namespace zelkora {

// Shows "label n/total" on standard error, in place, when it is a terminal; nothing otherwise.
class TerminalCounter
{
public:
    explicit TerminalCounter(QString label);
    ~TerminalCounter() { finish(); }
    // Redraws at most ten times a second, and always for the last item; total 0: no total.
    void show(int current, int total);
    void finish();

private:
    QString m_label;
    bool m_enabled;
    bool m_shown = false;
    QElapsedTimer m_clock;
};

} // namespace zelkora
