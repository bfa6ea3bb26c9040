#include "ListRefresh.h"

#include "model/CListData.h"

namespace zelkora {

void ListRefresh::takeDate(CListData& entry, const QDateTime& written)
{
    if (entry.mediaInfo) {
        const OleDate parsed = OleDate::parse(entry.mediaInfo->fileModifiedDate);
        if (parsed.status == OleDate::Valid) {
            entry.date = parsed;
            return;
        }
    }
    if (written.isValid())
        entry.date = OleDate::fromDateTime(written);
}

} // namespace zelkora
