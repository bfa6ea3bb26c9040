#pragma once

#include "model/ProgressRecord.h"

#include <memory>
#include <vector>

namespace zelkora {

class CListData;
class CZelkoraDoc;
class MediaPrefetch;

// The list refresh over the marked rows, one entry per step, and the existence test.
class ListRefresh
{
public:
    enum ModeBit { RebuildMediaInfo = 1, DateFromFile = 2 };

    // Processes the next marked row (markedRows: ascending indexes into shownEntries) and
    // answers whether more follow. With no marked row the first answer is false.
    // With a prefetch (from prefetch() for the same rows and mode) the technical properties
    // come from its workers instead of being read here; the result is the same.
    static bool step(CZelkoraDoc& doc, const std::vector<int>& markedRows, int mode,
                     ProgressRecord& progress, MediaPrefetch* prefetch = nullptr);
    // Workers that read the rows' files ahead, in row order; null when the mode reads no
    // technical properties or one worker is asked for (then step reads each file itself).
    static std::unique_ptr<MediaPrefetch> prefetch(CZelkoraDoc& doc, const std::vector<int>& markedRows,
                                                   int mode, int workers);
    // Sets fileExists of every shown entry from a plain existence check of its full path.
    static void existenceTest(CZelkoraDoc& doc);
    // The date of an entry from its file: the media record's modification date when it parses,
    // else the file's last write time; unchanged when neither can be had.
    static void setDateFromFile(CListData& entry);
};

} // namespace zelkora
