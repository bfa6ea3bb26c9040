#pragma once

#include "model/ProgressRecord.h"

#include <vector>

namespace zelkora {

class CListData;
class CZelkoraDoc;

// The list refresh over the marked rows, one entry per step, and the existence test.
class ListRefresh
{
public:
    enum ModeBit { RebuildMediaInfo = 1, DateFromFile = 2 };

    // Processes the next marked row (markedRows: ascending indexes into shownEntries) and
    // answers whether more follow. With no marked row the first answer is false.
    static bool step(CZelkoraDoc& doc, const std::vector<int>& markedRows, int mode,
                     ProgressRecord& progress);
    // Sets fileExists of every shown entry from a plain existence check of its full path.
    static void existenceTest(CZelkoraDoc& doc);
    // The date of an entry from its file: the media record's modification date when it parses,
    // else the file's last write time; unchanged when neither can be had.
    static void setDateFromFile(CListData& entry);
};

} // namespace zelkora
