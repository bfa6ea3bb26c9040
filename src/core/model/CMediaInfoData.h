#pragma once

#include <QString>
#include <cstdint>

namespace zelkora {

class ArchiveReader;
class ArchiveWriter;

// The technical properties of one file as MediaInfo reports them. A new record is all empty
// texts and zeros.
struct CMediaInfoData
{
    static constexpr int32_t kVersion = 3;

    int64_t fileSize = 0;
    QString fileExtension;
    QString mediaFileName;
    QString encodedDate;
    int32_t videoCount = 0;
    int32_t audioCount = 0;
    QString containerFormat;
    QString containerProfile;
    int64_t duration = 0;
    QString durationText;
    QString fileModifiedDate;
    int32_t width = 0;
    int32_t height = 0;
    int32_t videoBitRate = 0;
    QString displayAspectRatio;
    double frameRate = 0.0;
    QString videoBitRateMode;
    QString videoCodec;
    QString videoCodecProfile;
    QString videoCodecSettings;
    QString videoCodecIdInfo;
    QString videoCodecId;
    int32_t frameCount = 0;
    int32_t audioBitRate = 0;
    int32_t samplingRate = 0;
    int32_t channels = 0;
    QString audioFormat;
    QString audioFormatVersion;
    QString audioFormatProfile;
    QString audioCodec;
    QString audioCodecIdInfo;
    QString audioCodecId;

    void serialize(ArchiveWriter& ar) const;
    // Version 1 lacks mediaFileName and fileModifiedDate, version 2 lacks mediaFileName;
    // those fields are left empty.
    void deserialize(ArchiveReader& ar);

    friend bool operator==(const CMediaInfoData&, const CMediaInfoData&) = default;
};

} // namespace zelkora
