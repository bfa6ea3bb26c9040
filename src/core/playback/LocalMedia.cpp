/*
 * Judges a path by its file type and first 4096 bytes, not by its name. An empty answer lets it
 * through, which includes folders and files that cannot be opened.
 */
#include "LocalMedia.h"

#include "platform/LocalPath.h"

#include <QDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelkora {

bool LocalMedia::looksLikeText(const QByteArray& head)
{
    if (head.isEmpty())
        return false;
    qsizetype printable = 0;
    for (const char c : head) {
        const auto u = uchar(c);
        if (u == 0)
            return false; // every video container has zeros in its first kilobytes
        if (u >= 0x20 || u == '\t' || u == '\n' || u == '\r' || u == '\f')
            ++printable;
    }
    // Whole-number form of 95 percent: 4096 bytes need 3892 printable ones. Bytes from 0x80 up
    // count as printable, so UTF-8 umlauts do not hide a text.
    return printable * 100 >= head.size() * 95;
}

QString LocalMedia::refusal(const QString& path)
{
    const QString shown = QDir::toNativeSeparators(path);
    if (LocalPath::isDir(path))
        return {}; // a DVD folder
    // Without O_NONBLOCK, opening a pipe that has no writer would hang here, before fstat() can
    // turn it down.
    const int fd = ::open(LocalPath::encode(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return {}; // the player says itself that it cannot open it
    struct stat st;
    QByteArray head(4096, Qt::Uninitialized);
    ssize_t n = -1;
    const bool plain = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (plain)
        n = ::read(fd, head.data(), size_t(head.size()));
    ::close(fd);
    if (!plain)
        return QStringLiteral("„%1“ ist keine gewöhnliche Datei (ein Gerät, eine Pipe oder ein Socket) und wird nicht "
                              "abgespielt.")
            .arg(shown);
    // A failed read leaves the head empty, which does not count as text.
    head.resize(n > 0 ? qsizetype(n) : 0);
    if (looksLikeText(head))
        return QStringLiteral("„%1“ ist eine Textdatei, vielleicht eine Wiedergabeliste, und wird nicht abgespielt: "
                              "sie könnte den Player Adressen im Netz aufrufen lassen.")
            .arg(shown);
    return {};
}

} // namespace zelkora
