#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

class QUrl;

namespace zelkora {

// File names on Linux are bytes. Most are UTF-8, but names from old disks, cameras and other
// systems may not be, and Qt leaves such names out of folder listings and cannot open them.
// Zelkora keeps every name exact: bytes that are not valid UTF-8 become the code units
// U+DC80..U+DCFF (lone surrogates, as Python's "surrogateescape" does), which encode() turns back
// into the very same bytes. Catalogued files are reached through these functions.
class LocalPath
{
public:
    static QString decode(const QByteArray& bytes);
    static QByteArray encode(const QString& path);
    // True when the path holds bytes that are not UTF-8.
    static bool hasRawBytes(const QString& path);
    // A local file URL (percent-encoded bytes) as a path, bytes kept.
    static QString fromUrl(const QUrl& url);
    // The folder with one "/" at its end, as entries keep folders.
    static QString withSlash(const QString& folder);

    static bool exists(const QString& path);
    static bool isDir(const QString& path);
    // A plain file (links followed): not a folder, pipe, device or socket.
    static bool isFile(const QString& path);
    // The time of the last change, invalid when the file cannot be reached.
    static QDateTime lastModified(const QString& path);
    // 0 when the file can be read, else the errno value of the attempt.
    static int readError(const QString& path);
};

} // namespace zelkora
