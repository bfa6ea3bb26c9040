#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <vector>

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

    struct Entry
    {
        QString name;
        bool isDir = false;
        bool isFile = false; // a plain file: not a pipe, a device or a socket
    };
    // The entries of a folder, names byte for byte, sorted by name ignoring case as the file
    // managers show them. followLinks: a link counts as what it leads to (one that leads nowhere
    // as a file, which is then found unreadable); otherwise as neither folder nor file. *error
    // is set when the folder cannot be read.
    static std::vector<Entry> list(const QString& folder, bool followLinks, int* error = nullptr);
};

} // namespace zelkora
