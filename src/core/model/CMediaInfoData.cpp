#include "CMediaInfoData.h"

#include "archive/ArchiveReader.h"
#include "archive/ArchiveWriter.h"

namespace zelkora {

void CMediaInfoData::serialize(ArchiveWriter& ar) const
{
    ar.writeInt32(kVersion);
    ar.writeInt64(fileSize);
    ar.writeString(fileExtension);
    ar.writeString(mediaFileName);
    ar.writeString(encodedDate);
    ar.writeString(fileModifiedDate);
    ar.writeInt32(videoCount);
    ar.writeInt32(audioCount);
    ar.writeString(containerFormat);
    ar.writeString(containerProfile);
    ar.writeInt64(duration);
    ar.writeString(durationText);
    ar.writeInt32(width);
    ar.writeInt32(height);
    ar.writeInt32(videoBitRate);
    ar.writeString(displayAspectRatio);
    ar.writeDouble(frameRate);
    for (const SharedText* s : {&videoBitRateMode, &videoCodec, &videoCodecProfile,
                             &videoCodecSettings, &videoCodecIdInfo, &videoCodecId})
        ar.writeString(*s);
    for (int32_t v : {frameCount, audioBitRate, samplingRate, channels})
        ar.writeInt32(v);
    for (const SharedText* s : {&audioFormat, &audioFormatVersion, &audioFormatProfile, &audioCodec,
                             &audioCodecIdInfo, &audioCodecId})
        ar.writeString(*s);
}

void CMediaInfoData::deserialize(ArchiveReader& ar)
{
    const int32_t version = ar.readInt32();
    fileSize = ar.readInt64();
    fileExtension = ar.readSharedText();
    mediaFileName = version >= 3 ? ar.readSharedText() : SharedText();
    encodedDate = ar.readSharedText();
    fileModifiedDate = version >= 2 ? ar.readSharedText() : SharedText();
    videoCount = ar.readInt32();
    audioCount = ar.readInt32();
    containerFormat = ar.readSharedText();
    containerProfile = ar.readSharedText();
    duration = ar.readInt64();
    durationText = ar.readSharedText();
    width = ar.readInt32();
    height = ar.readInt32();
    videoBitRate = ar.readInt32();
    displayAspectRatio = ar.readSharedText();
    frameRate = ar.readDouble();
    for (SharedText* s : {&videoBitRateMode, &videoCodec, &videoCodecProfile, &videoCodecSettings,
                       &videoCodecIdInfo, &videoCodecId})
        *s = ar.readSharedText();
    for (int32_t* v : {&frameCount, &audioBitRate, &samplingRate, &channels})
        *v = ar.readInt32();
    for (SharedText* s : {&audioFormat, &audioFormatVersion, &audioFormatProfile, &audioCodec,
                       &audioCodecIdInfo, &audioCodecId})
        *s = ar.readSharedText();
}

} // namespace zelkora
