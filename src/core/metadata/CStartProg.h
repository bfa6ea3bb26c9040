#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>

class QProcess;

namespace zelkora {

// Runs a console program without a window: writes a list of lines to its standard input, then
// collects its standard output as lines while it runs and reports marked lines ("*** text ***")
// as they arrive. Blocks on the pipes, so it belongs on a worker thread (or in zkat). The
// program and its arguments are a list, never a shell line.
//
// Lines end in LF as the programs of this system write them (a CR before the LF is dropped
// too); lines are always taken from the joined text, so a line end that falls between two
// reads still ends its line, and a last line without a line end is not taken.
class CStartProg
{
public:
    // Called for each marker with its text and its index (0 for the first), on the thread
    // that reads.
    using MarkerHandler = std::function<void(const QString& text, int index)>;

    CStartProg(QString program, QStringList arguments, QStringList inputLines, const std::atomic<int>* cancel,
               MarkerHandler onMarker);
    // A child that still runs (cancelled, or the reader gave up) is killed and reaped.
    virtual ~CStartProg();
    CStartProg(const CStartProg&) = delete;
    CStartProg& operator=(const CStartProg&) = delete;

    // Starts the program; false with errorText() when it cannot run.
    bool startProcess();
    // Writes every input line followed by CR LF, then closes the child's input.
    void writeInput();
    // Reads the output in chunks until the child ends, or a marker arrives with the cancel
    // flag set, or the flag is set while the child says nothing (then the child is ended at
    // once). Always answers true.
    bool readOutput();

    const QStringList& outputLines() const { return m_lines; }
    QStringList takeOutputLines() { return std::move(m_lines); }
    // What the child wrote on its standard error (its complaints about single files).
    QString errorOutput() const;
    QString errorText() const { return m_error; }
    bool wasCancelled() const { return m_cancelled; }

    // At least 8 characters, beginning with "*** " and ending with " ***".
    static bool isMarker(const QString& line);
    static QString markerText(const QString& line) { return line.mid(4, line.size() - 8); }

    // Takes the complete lines out of text from *scan on into lines; answers false (stop)
    // when a marker arrives while cancel is set. Exposed for the tests and the fuzzer.
    bool takeLines(const QByteArray& text, qsizetype* scan);

private:
    bool waitForOutput();

    QString m_program;
    QStringList m_arguments;
    QStringList m_input;
    const std::atomic<int>* m_cancel;
    MarkerHandler m_onMarker;
    std::unique_ptr<QProcess> m_process;
    QStringList m_lines;
    QByteArray m_errorOutput;
    QString m_error;
    int m_markers = 0;
    bool m_cancelled = false;
};

} // namespace zelkora
