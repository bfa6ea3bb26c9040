#pragma once

#include "SharedText.h"

#include <QString>
#include <cstdint>

namespace zelkora {

class ArchiveReader;
class ArchiveWriter;

// The technical properties of one file as MediaInfo reports them. A new record is all empty
// texts and zeros. The texts are SharedText: most repeat across a catalogue or are empty, and
// a million records would otherwise carry 20 QStrings of 24 bytes each.
struct CMediaInfoData
{
    static constexpr int32_t kVersion = 3;
    // The text fields, numbered in stored order for the reader (0 .. kTextFields - 1).
    static constexpr int kTextFields = 20;

    int64_t fileSize = 0;
    SharedText fileExtension;
    SharedText mediaFileName;
    SharedText encodedDate;
    int32_t videoCount = 0;
    int32_t audioCount = 0;
    SharedText containerFormat;
    SharedText containerProfile;
    int64_t duration = 0;
    SharedText durationText;
    SharedText fileModifiedDate;
    int32_t width = 0;
    int32_t height = 0;
    int32_t videoBitRate = 0;
    SharedText displayAspectRatio;
    double frameRate = 0.0;
    SharedText videoBitRateMode;
    SharedText videoCodec;
    SharedText videoCodecProfile;
    SharedText videoCodecSettings;
    SharedText videoCodecIdInfo;
    SharedText videoCodecId;
    int32_t frameCount = 0;
    int32_t audioBitRate = 0;
    int32_t samplingRate = 0;
    int32_t channels = 0;
    SharedText audioFormat;
    SharedText audioFormatVersion;
    SharedText audioFormatProfile;
    SharedText audioCodec;
    SharedText audioCodecIdInfo;
    SharedText audioCodecId;

    void serialize(ArchiveWriter& ar) const;
    // Version 1 lacks mediaFileName and fileModifiedDate, version 2 lacks mediaFileName;
    // those fields are left empty.
    void deserialize(ArchiveReader& ar);

    friend bool operator==(const CMediaInfoData&, const CMediaInfoData&) = default;
};

} // namespace zelkora
