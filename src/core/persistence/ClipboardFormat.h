#pragma once

#include "model/CListData.h"

#include <QByteArray>
#include <QList>
#include <QUrl>
#include <memory>
#include <vector>

namespace zelkora {

// The byte stream with which entries travel through the clipboard and drag and drop between
// instances: an int32 count, then the entry records exactly as in a project file.
class ClipboardFormat
{
public:
    // The MIME type under which the stream is offered (Qt maps it to the registered clipboard
    // format of that name on Windows).
    static QString mimeType();

    static QByteArray write(const std::vector<CListData*>& entries);
    // The entries of a stream from outside: when it ends early or lies about a length, the
    // entries read before the damage are returned and *complete is false.
    static std::vector<std::unique_ptr<CListData>> read(const QByteArray& bytes, bool* complete = nullptr);

    // The full paths of the entries as file URLs (text/uri-list), in row order.
    static QList<QUrl> fileUrls(const std::vector<CListData*>& entries);
    // "copy" and the URLs, one per line: what file managers take as copied files.
    static QByteArray gnomeCopiedFiles(const QList<QUrl>& urls);
};

} // namespace zelkora
