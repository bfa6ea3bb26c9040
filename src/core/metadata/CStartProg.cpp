#include "CStartProg.h"

#include "platform/LocalPath.h"
#include "platform/SystemError.h"

#include <QProcess>

namespace zelkora {

namespace {

constexpr qint64 kChunk = 4096;

} // namespace

CStartProg::CStartProg(QString program, QStringList arguments, QStringList inputLines,
                       const std::atomic<int>* cancel, MarkerHandler onMarker)
    : m_program(std::move(program)), m_arguments(std::move(arguments)), m_input(std::move(inputLines)),
      m_cancel(cancel), m_onMarker(std::move(onMarker))
{
}

CStartProg::~CStartProg()
{
    if (m_process && m_process->state() != QProcess::NotRunning) {
        m_process->kill();
        m_process->waitForFinished(-1);
    }
}

bool CStartProg::startProcess()
{
    m_process = std::make_unique<QProcess>();
    m_process->setProgram(m_program);
    m_process->setArguments(m_arguments);
    m_process->start(QIODevice::ReadWrite);
    if (m_process->waitForStarted(-1))
        return true;
    m_error = QStringLiteral("Das Programm „%1“ kann nicht gestartet werden: %2")
                  .arg(m_program, m_process->errorString());
    m_process.reset();
    return false;
}

void CStartProg::writeInput()
{
    if (!m_process)
        return;
    for (const QString& line : std::as_const(m_input)) {
        // Names go out byte for byte as the file system has them.
        const QByteArray bytes = LocalPath::encode(line) + "\r\n";
        if (m_process->write(bytes) != bytes.size())
            m_error = QStringLiteral("Fehler beim Schreiben an „%1“.").arg(m_program);
    }
    // Everything reaches the child before it sees the end of its input.
    while (m_process->bytesToWrite() > 0 && m_process->waitForBytesWritten(-1)) {
    }
    m_process->closeWriteChannel();
}

bool CStartProg::takeLines(const QByteArray& text, qsizetype* scan)
{
    for (;;) {
        const qsizetype end = text.indexOf('\n', *scan);
        if (end < 0)
            break;
        qsizetype lineEnd = end;
        if (lineEnd > *scan && text.at(lineEnd - 1) == '\r')
            --lineEnd;
        const QString line = LocalPath::decode(text.mid(*scan, lineEnd - *scan));
        *scan = end + 1;
        m_lines.append(line);
        if (!isMarker(line))
            continue;
        if (m_cancel && m_cancel->load()) {
            m_cancelled = true;
            return false;
        }
        if (m_onMarker)
            m_onMarker(markerText(line), m_markers);
        ++m_markers;
    }
    if (m_cancel && m_cancel->load())
        m_cancelled = true;
    return !m_cancelled;
}

bool CStartProg::waitForOutput()
{
    // In short steps, so that a cancel reaches a child that hangs on one file (a stalled
    // network share) instead of waiting for its next line.
    for (;;) {
        if (m_process->waitForReadyRead(100))
            return true;
        if (m_process->state() == QProcess::NotRunning)
            return false;
        if (m_cancel && m_cancel->load()) {
            m_cancelled = true;
            return false;
        }
    }
}

bool CStartProg::readOutput()
{
    m_lines.clear();
    m_markers = 0;
    if (!m_process)
        return true;
    QByteArray text;
    qsizetype scan = 0;
    bool more = true;
    while (more) {
        if (m_process->bytesAvailable() == 0 && !waitForOutput()) {
            // The child ended or the run was cancelled while it said nothing: what is still
            // buffered is read below, then reading ends.
            if (m_cancelled || m_process->bytesAvailable() == 0)
                break;
        }
        const QByteArray chunk = m_process->read(kChunk);
        text += chunk;
        more = takeLines(text, &scan);
        // The taken part of the text is not needed any more.
        if (scan > (1 << 20)) {
            text.remove(0, scan);
            scan = 0;
        }
    }
    if (m_cancelled) {
        m_process->kill();
    } else {
        m_process->closeReadChannel(QProcess::StandardOutput);
    }
    m_process->waitForFinished(-1);
    m_errorOutput = m_process->readAllStandardError();
    return true;
}

QString CStartProg::errorOutput() const
{
    return LocalPath::decode(m_errorOutput);
}

bool CStartProg::isMarker(const QString& line)
{
    return line.size() >= 8 && line.startsWith(QLatin1String("*** ")) && line.endsWith(QLatin1String(" ***"));
}

} // namespace zelkora
