/*
 * Builds one heap-allocated entry that the caller owns, filled with fixed values down to its media
 * info, scenes, thumbnail, camera data and positions. The index i changes just the directory, file
 * name, volume serial and file size, so entries of different i can be told apart while the rest
 * stays equal. Nothing is read from disk or the clock, so the same i gives the same content in
 * each run.
 */
#pragma once

#include "model/CListData.h"

#include <memory>

namespace zelkora::test {

// An entry with every stored field set to something that is not its default.
inline std::unique_ptr<CListData> fullEntry(int i = 0)
{
    auto e = std::make_unique<CListData>();
    e->directory = QStringLiteral("D:\\Filme\\%1\\").arg(2013 + i);
    e->fileName = QStringLiteral("Urlaub Ärmelkanal %1.mp4").arg(i);
    e->type = QStringLiteral("mp4");
    // The umlaut lies outside ASCII and the euro sign outside Latin-1 too, so a narrowing text
    // conversion would show.
    e->description = QStringLiteral("Fähre nach Dover, €-Preise");
    e->persons = QStringLiteral("Anna\r\nOtto");
    e->places = QStringLiteral("Calais;Dover");
    // Days since 30 December 1899 with the time as a fraction: 41456 is 1 July 2013 and .75 is
    // 18:00, matching encodedDate below.
    e->date = {41456.75, OleDate::Valid};
    e->origin = CListData::OwnFilm;
    // The top bit is set, so passing through a signed 32-bit number would turn it negative.
    e->volumeSerial = 0xABCD1234u + uint32_t(i);
    e->mediaInfo = std::make_unique<CMediaInfoData>();
    CMediaInfoData& m = *e->mediaInfo;
    // Above 4294967295, so a size cut to 32 bits would come back as 705032704 for i = 0.
    m.fileSize = 5'000'000'000LL + i;
    m.fileExtension = QStringLiteral("mp4");
    m.mediaFileName = QStringLiteral("Urlaub");
    m.encodedDate = QStringLiteral("UTC 2013-07-01 18:00:00");
    m.fileModifiedDate = QStringLiteral("2013-07-01 20:00:00");
    m.videoCount = 1;
    m.audioCount = 2;
    m.containerFormat = QStringLiteral("MPEG-4");
    m.containerProfile = QStringLiteral("Base Media");
    // Milliseconds: 5400 seconds, the 01:30:00 of durationText; times 29.97 frames that gives the
    // frameCount of 161838.
    m.duration = 5'400'000;
    m.durationText = QStringLiteral("01:30:00.000");
    m.width = 1920;
    m.height = 1080;
    m.videoBitRate = 8'000'000;
    m.displayAspectRatio = QStringLiteral("16:9");
    m.frameRate = 29.97;
    m.videoBitRateMode = QStringLiteral("VBR");
    m.videoCodec = QStringLiteral("AVC");
    m.videoCodecProfile = QStringLiteral("High@L4.0");
    m.videoCodecSettings = QStringLiteral("CABAC / 4 Ref Frames");
    m.videoCodecIdInfo = QStringLiteral("Advanced Video Coding");
    m.videoCodecId = QStringLiteral("avc1");
    m.frameCount = 161838;
    m.audioBitRate = 192'000;
    m.samplingRate = 48000;
    m.channels = 2;
    m.audioFormat = QStringLiteral("AAC");
    m.audioFormatVersion = QStringLiteral("Version 4");
    m.audioFormatProfile = QStringLiteral("LC");
    m.audioCodec = QStringLiteral("AAC LC");
    m.audioCodecIdInfo = QStringLiteral("");
    m.audioCodecId = QStringLiteral("40");
    e->scenes.push_back({0, 95, QStringLiteral("Abfahrt")});
    e->scenes.push_back({-1, -1, QString()});
    e->thumbnailData = QByteArray("\xFF\xD8\xFF\xE0 not really a jpeg \xFF\xD9", 26);
    e->cameraData.values.push_back({QStringLiteral("Kamera"),
                                     {QStringLiteral("Blende"), QStringLiteral("Belichtungszeit")},
                                     {QStringLiteral("2.8"), QStringLiteral("1/50")}});
    // Values pair by position with geoTagNames(), so their order matters. p runs from 0 to 2,
    // giving 50.90 to 50.92 and seconds 00 to 02; the fixed zero before %1 allows one digit only.
    for (int p = 0; p < 3; ++p)
        e->geoData.values.push_back({QString(), CMetadaten::geoTagNames(),
                                     {QStringLiteral("50.9%1").arg(p), QStringLiteral("1.8"),
                                      QStringLiteral("12 m"), QStringLiteral("4.2"),
                                      QStringLiteral("18:00:0%1").arg(p),
                                      QStringLiteral("2013:07:01 18:00:0%1").arg(p)}});
    return e;
}

} // namespace zelkora::test
