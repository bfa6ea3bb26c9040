#pragma once

#include <QDateTime>
#include <QStringList>

#include <vector>

namespace zelkora {

class CListData;

// What the list refresh does (the work itself runs as MediaAnalysisJob, the existence test as
// ExistenceJob): which parts it renews, and where an entry's date comes from.
class ListRefresh
{
public:
    enum ModeBit { RebuildMediaInfo = 1, DateFromFile = 2 };

    // The date of an entry from its file: the media record's modification date when it parses,
    // else the file's last write time (written, looked up wherever the file is read); unchanged
    // when neither can be had.
    static void takeDate(CListData& entry, const QDateTime& written);
    // After the properties were read: one line for each file among these that holds no video
    // stream (a text file, an empty or damaged file, sound only), so that the user hears of it
    // and decides. DVD folders and entries without properties are not judged.
    static QStringList withoutVideo(const std::vector<CListData*>& entries);
};

} // namespace zelkora
