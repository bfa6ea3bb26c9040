#pragma once

// The three large catalogues the performance figures are measured on, made on the spot:
// (a) 100,000 rich entries, (b) the same with an 8 KB thumbnail each, (c) 1,000,000 small ones.

#include "EntryFixtures.h"
#include "model/CListData.h"
#include "model/CZelkoraDoc.h"
#include "persistence/ProjectFile.h"

#include <QDir>
#include <QFileInfo>
#include <memory>

namespace zelkora::bench {

// Every text a real entry can carry; names, descriptions and times differ from entry to entry,
// folders are shared by a hundred files, formats and tag names repeat everywhere.
inline std::unique_ptr<CListData> richEntry(int i, bool withThumbnail)
{
    // Every field of the test entry, then what differs from entry to entry.
    auto e = test::fullEntry(0);
    e->directory = QStringLiteral("/media/anna/Filme/Reise %1/").arg(i / 100);
    e->fileName = QStringLiteral("Urlaub Ärmelkanal %1.mp4").arg(i, 6, 10, QLatin1Char('0'));
    e->description = QStringLiteral("Aufnahme %1 vom Ausflug an die Küste, mit der Fähre nach Dover").arg(i);
    e->persons = QStringLiteral("Anna Berger\r\nOtto %1").arg(i % 50);
    e->places = QStringLiteral("Calais\r\nDover %1").arg(i % 20);
    e->date = {41456.75 + i % 3000, OleDate::Valid};
    e->volumeSerial = 0xABCD1234u + uint32_t(i % 8);
    CMediaInfoData& m = *e->mediaInfo;
    m.fileSize = 5'000'000LL + i * 997LL;
    m.mediaFileName = QStringLiteral("Urlaub Ärmelkanal %1").arg(i, 6, 10, QLatin1Char('0'));
    m.encodedDate = QStringLiteral("UTC 2013-07-01 18:%1:00").arg(i % 60, 2, 10, QLatin1Char('0'));
    m.fileModifiedDate = QStringLiteral("2013-07-01 20:%1:00").arg(i % 60, 2, 10, QLatin1Char('0'));
    m.duration = 5'400'000 + i;
    m.durationText = QStringLiteral("01:30:%1.000").arg(i % 60, 2, 10, QLatin1Char('0'));
    m.videoBitRate = 8'000'000 + i;
    m.frameCount = 161838 + i;
    m.audioCodecIdInfo = QStringLiteral("Advanced Audio Codec");
    e->scenes.clear();
    e->thumbnailData.clear();
    e->cameraData.values.clear();
    e->geoData.values.clear();
    e->scenes.push_back({0, 95, QStringLiteral("Abfahrt %1").arg(i)});
    e->scenes.push_back({95, 300, QStringLiteral("Ankunft in Dover")});
    if (withThumbnail)
        e->thumbnailData = QByteArray(8192, char('A' + i % 26));
    for (int g = 0; g < 2; ++g)
        e->cameraData.values.push_back({g ? QStringLiteral("Objektiv") : QStringLiteral("Kamera"),
                                         {QStringLiteral("Blende"), QStringLiteral("Belichtungszeit"),
                                          QStringLiteral("Modell")},
                                         {QStringLiteral("2.8"), QStringLiteral("1/%1").arg(50 + i % 200),
                                          QStringLiteral("Sony HDR-CX%1").arg(100 + g)}});
    for (int p = 0; p < 2; ++p)
        e->geoData.values.push_back({QString(), CMetadaten::geoTagNames(),
                                     {QStringLiteral("50.%1").arg(9000 + i % 1000 + p),
                                      QStringLiteral("1.%1").arg(8000 + i % 1000), QStringLiteral("12 m"),
                                      QStringLiteral("4.2"), QStringLiteral("18:00:%1").arg(p + 10),
                                      QStringLiteral("2013:07:01 18:00:%1").arg(p + 10)}});
    return e;
}

// File name, folder, a media record with its numbers and only codec and format texts.
inline std::unique_ptr<CListData> smallEntry(int i)
{
    auto e = std::make_unique<CListData>();
    e->directory = QStringLiteral("/srv/video/Ordner %1/").arg(i / 200);
    e->fileName = QStringLiteral("clip%1.mkv").arg(i, 7, 10, QLatin1Char('0'));
    e->mediaInfo = std::make_unique<CMediaInfoData>();
    CMediaInfoData& m = *e->mediaInfo;
    m.fileSize = 700'000'000LL + i;
    m.videoCount = 1;
    m.audioCount = 1;
    m.duration = 1'200'000 + i;
    m.width = 1280;
    m.height = 720;
    m.videoBitRate = 2'000'000;
    m.frameRate = 25.0;
    m.frameCount = 30000 + i % 1000;
    m.audioBitRate = 128'000;
    m.samplingRate = 44100;
    m.channels = 2;
    m.containerFormat = QStringLiteral("Matroska");
    m.videoCodec = QStringLiteral("AVC");
    m.audioFormat = QStringLiteral("AAC");
    m.audioCodec = QStringLiteral("AAC LC");
    return e;
}

enum class Fixture { Rich, RichWithThumbnails, Small };

// The fixture's project file in dir; made once and kept for the next runs.
inline QString fixture(const QString& dir, Fixture which)
{
    static const char* const names[] = {"a-rich-100k.zkat", "b-thumbnails-100k.zkat", "c-small-1m.zkat"};
    const QString path = QDir(dir).filePath(QString::fromLatin1(names[int(which)]));
    if (QFileInfo::exists(path))
        return path;
    QDir().mkpath(dir);
    CZelkoraDoc doc;
    doc.setDriveSource({});
    const int count = which == Fixture::Small ? 1'000'000 : 100'000;
    for (int i = 0; i < count; ++i)
        doc.adoptEntry(which == Fixture::Small ? smallEntry(i) : richEntry(i, which == Fixture::RichWithThumbnails));
    QString error;
    if (!ProjectFile::save(doc, path, &error))
        qFatal("%s", qPrintable(error));
    return path;
}

} // namespace zelkora::bench
