/*
 * Writes and reads the technical record as a fixed sequence of fields. The stored order differs
 * from the order of declaration, so the two methods have to be changed together, step by step.
 * While reading, each text also gets a fixed number, which ties it to the same field of the
 * previous record.
 */
#include "CMediaInfoData.h"

#include "archive/ArchiveReader.h"
#include "archive/ArchiveWriter.h"

namespace zelkora {

void CMediaInfoData::serialize(ArchiveWriter& ar) const
{
    // The current version is written whatever was read, so an old record is stored in the newest
    // layout the next time.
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
    // These lists must name the fields in the same order as the loops in deserialize(); a swap
    // would exchange values without an error.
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
    fileExtension = ar.readSharedText(0);
    // Number 1 is left unused when an older version lacks this text, so that the later fields keep
    // their numbers.
    mediaFileName = version >= 3 ? ar.readSharedText(1) : SharedText();
    encodedDate = ar.readSharedText(2);
    fileModifiedDate = version >= 2 ? ar.readSharedText(3) : SharedText();
    videoCount = ar.readInt32();
    audioCount = ar.readInt32();
    containerFormat = ar.readSharedText(4);
    containerProfile = ar.readSharedText(5);
    duration = ar.readInt64();
    durationText = ar.readSharedText(6);
    width = ar.readInt32();
    height = ar.readInt32();
    videoBitRate = ar.readInt32();
    displayAspectRatio = ar.readSharedText(7);
    frameRate = ar.readDouble();
    // Each text field has its number for the reader's comparison with the last entry's text.
    int field = 8;
    for (SharedText* s : {&videoBitRateMode, &videoCodec, &videoCodecProfile, &videoCodecSettings,
                          &videoCodecIdInfo, &videoCodecId})
        *s = ar.readSharedText(field++);
    for (int32_t* v : {&frameCount, &audioBitRate, &samplingRate, &channels})
        *v = ar.readInt32();
    for (SharedText* s : {&audioFormat, &audioFormatVersion, &audioFormatProfile, &audioCodec,
                          &audioCodecIdInfo, &audioCodecId})
        *s = ar.readSharedText(field++);
    // The loops use 8 to 13 and 14 to 19, so field ends at 20. CListData takes 20 and 21 for its
    // own texts, and a new text here moves those along through kTextFields.
    Q_ASSERT(field == kTextFields);
}

} // namespace zelkora
