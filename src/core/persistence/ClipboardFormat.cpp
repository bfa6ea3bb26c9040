/*
 * Turns entries into a byte stream and back, and into the URL forms file managers take. write and
 * read have to stay mirror images: the count first, then each record through the entry's own
 * serialize and deserialize. gnomeCopiedFiles takes a URL list such as fileUrls returns and only
 * joins it.
 */
#include "ClipboardFormat.h"

#include "platform/LocalPath.h"
#include "archive/ArchiveEofError.h"
#include "archive/ArchiveReader.h"
#include "archive/ArchiveWriter.h"

namespace zelkora {

QString ClipboardFormat::mimeType()
{
    return QStringLiteral("application/x-qt-windows-mime;value=\"ZELKORA_CLIPFORMAT_FILELISTE\"");
}

QByteArray ClipboardFormat::write(const std::vector<CListData*>& entries)
{
    ArchiveWriter ar;
    ar.writeInt32(int32_t(entries.size()));
    for (CListData* e : entries)
        e->serialize(ar);
    return ar.take();
}

std::vector<std::unique_ptr<CListData>> ClipboardFormat::read(const QByteArray& bytes, bool* complete)
{
    std::vector<std::unique_ptr<CListData>> entries;
    bool ok = true;
    try {
        ArchiveReader ar(bytes);
        const int32_t count = ar.readInt32();
        // The count comes from outside, so nothing is reserved for it; the vector grows only with
        // records really read.
        for (int32_t i = 0; i < count; ++i) {
            auto e = std::make_unique<CListData>();
            e->deserialize(ar);
            // Stored only once fully read, so the half-read entry at the point of damage is freed,
            // not returned.
            entries.push_back(std::move(e));
        }
    } catch (const ArchiveEofError&) {
        ok = false;
    }
    if (complete)
        *complete = ok;
    return entries;
}

QList<QUrl> ClipboardFormat::fileUrls(const std::vector<CListData*>& entries)
{
    QList<QUrl> urls;
    for (CListData* e : entries) {
        const QString path = e->fullPath();
        // Percent-encoded bytes, so that a name that is not UTF-8 reaches the file manager intact.
        if (LocalPath::hasRawBytes(path) && path.startsWith(QLatin1Char('/')))
            urls.append(QUrl::fromEncoded("file://" + LocalPath::encode(path).toPercentEncoding("/")));
        else
            urls.append(QUrl::fromLocalFile(path));
    }
    return urls;
}

QByteArray ClipboardFormat::gnomeCopiedFiles(const QList<QUrl>& urls)
{
    QByteArray out("copy");
    // The line break goes before each URL, so the text has none at its end, and an empty list
    // gives just the word copy.
    for (const QUrl& u : urls)
        out += '\n' + u.toEncoded();
    return out;
}

} // namespace zelkora
