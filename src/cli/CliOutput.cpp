/*
 * Sends UTF-8 text to the two streams through stdio, and raw bytes straight to descriptor 1.
 */
#include "CliOutput.h"

#include "platform/SystemError.h"

#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace zelkora {

void CliOutput::out(const QString& text)
{
    std::fputs(text.toUtf8().constData(), stdout);
}

void CliOutput::err(const QString& text)
{
    std::fputs(("zkat: " + text + "\n").toUtf8().constData(), stderr);
}

bool CliOutput::write(const QByteArray& bytes)
{
    // A partial write goes on where it stopped, at offset 4 after 4 of 10 bytes; a stored error
    // skips the loop.
    for (qsizetype done = 0; !m_error && done < bytes.size();) {
        const ssize_t n = ::write(1, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        // A write of 0 bytes sets no errno, so ENOSPC stands in and ends the loop.
        if (n <= 0)
            m_error = n < 0 ? errno : ENOSPC;
        else
            done += n;
    }
    return !m_error;
}

QString CliOutput::errorText(int error)
{
    return QStringLiteral("Die Ausgabe kann nicht geschrieben werden: %1").arg(SystemError::text(error));
}

} // namespace zelkora
