/*
 * Picks an entry's date from its record or its file, and names the files whose record counts no
 * video stream.
 */
#include "ListRefresh.h"

#include "model/CMediaInfoData.h"

#include "model/CListData.h"

namespace zelkora {

void ListRefresh::takeDate(CListData& entry, const QDateTime& written)
{
    if (entry.mediaInfo) {
        const OleDate parsed = OleDate::parse(entry.mediaInfo->fileModifiedDate);
        // A date that does not parse falls through to the write time.
        if (parsed.status == OleDate::Valid) {
            entry.date = parsed;
            return;
        }
    }
    if (written.isValid())
        entry.date = OleDate::fromDateTime(written);
}

QStringList ListRefresh::withoutVideo(const std::vector<CListData*>& entries)
{
    QStringList lines;
    for (const CListData* e : entries) {
        // Null entries and those without a file name or record give no line.
        if (e && !e->fileName.isEmpty() && e->mediaInfo && e->mediaInfo->videoCount <= 0)
            lines << QStringLiteral("„%1“ enthält kein Video.").arg(e->fileName);
    }
    return lines;
}

} // namespace zelkora
