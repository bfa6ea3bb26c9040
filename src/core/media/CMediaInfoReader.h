#pragma once

#include <QString>
#include <cstdint>

namespace zelkora {

class CListData;
struct CMediaInfoData;

// Fills a technical properties record from one file, or from one title set of a DVD folder,
// through the process-wide MediaInfo handle.
class CMediaInfoReader
{
public:
    enum Mode { Full, DurationOnly };

    // Without the library the record is left as it is. A folder path reads VIDEO_TS.IFO
    // (title set 0) or VTS_nn_0.IFO; a file that cannot be read gives empty texts and zeros.
    static void read(const QString& path, Mode mode, CMediaInfoData& record, unsigned titleSet = 0);
    // Reads the technical properties of the entry's file (all of them) when it exists; creates
    // the record first when the entry has none. Nothing happens for a missing file.
    static void refreshEntry(CListData& entry);

    // Leading decimal conversions as the record's numbers need them: optional blanks and sign,
    // then digits (and for the double a point and digits); anything else ends the number.
    static int32_t toInt(const QString& text);
    static int64_t toInt64(const QString& text);
    static double toDouble(const QString& text);
};

} // namespace zelkora
