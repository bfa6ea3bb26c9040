#pragma once

#include <QByteArray>
#include <QString>

namespace zelkora {

// zkat's two streams: results on standard output, German messages on standard error. Writes
// through an instance are checked, so that a full disk or a closed pipe is a failure.
class CliOutput
{
public:
    // Text for standard output (buffered; zkat checks the flush before it ends).
    static void out(const QString& text);
    // "zkat: " and the text on standard error.
    static void err(const QString& text);

    // Writes the bytes to standard output unbuffered; false from the first failure on.
    bool write(const QByteArray& bytes);
    QString errorText() const { return errorText(m_error); }
    static QString errorText(int error);

private:
    int m_error = 0;
};

} // namespace zelkora
