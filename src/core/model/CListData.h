#pragma once

#include "CArraySzene.h"
#include "CMediaInfoData.h"
#include "CMetadaten.h"
#include "OleDate.h"
#include "SharedText.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

namespace zelkora {

class ArchiveReader;
class ArchiveWriter;
class CZelkoraDoc;

// One catalogue entry: a media file, or a DVD folder catalogued as a whole.
class CListData
{
public:
    static constexpr int32_t kVersion = 9;

    enum Origin : uint8_t { Unknown = 0, OwnFilm = 1, FromInternet = 2, Bought = 3 };

    CListData() = default;
    CListData(const CListData&) = delete;
    CListData& operator=(const CListData&) = delete;

    // A deep copy of every field, without the document it belongs to.
    std::unique_ptr<CListData> clone() const;

    std::unique_ptr<CMediaInfoData> mediaInfo;
    CArraySzene scenes;
    CMetadaten cameraData{CMetadaten::CameraData};
    CMetadaten geoData{CMetadaten::GeoData};
    QString fileName;
    // Folder with a trailing separator: "D:\Filme\" from Windows or "/media/anna/Filme/".
    // For a DVD folder entry the DVD folder itself. Read it through effectiveDirectory().
    // Shared: a folder holds many files.
    SharedText directory;
    SharedText type;
    uint32_t volumeSerial = 0;
    uint8_t origin = Unknown;
    // 1 when the file was there at the last look, 0 when not.
    uint8_t fileExists = 1;
    // 1 while a search or "Nur markierte" keeps the entry out of the list.
    uint8_t hidden = 0;
    QString description;
    QString persons;
    QString places;
    OleDate date;
    // A complete JPEG file image; empty when the entry has no thumbnail.
    QByteArray thumbnailData;

    uint32_t thumbnailSize() const { return uint32_t(thumbnailData.size()); }
    void setThumbnail(QByteArray jpeg) { thumbnailData = std::move(jpeg); }

    // The stored folder carried over to where its volume is mounted today; the result is kept.
    const QString& effectiveDirectory();
    QString fullPath();
    // The non-empty scene descriptions, each followed by ",".
    QString sceneText() const;
    QString aspectRatioText() const;
    bool isDvd() const { return fileName.isEmpty(); }

    // Column "Typ": the extension without leading dots, or "DVD" for an empty file name.
    static QString typeForFileName(const QString& fileName) { return typeOf(fileName).toString(); }
    // The same as a view into fileName (no copy), for reading a million entries.
    static QStringView typeOf(QStringView fileName);

    CZelkoraDoc* document() const { return m_doc; }
    void setDocument(CZelkoraDoc* doc) { m_doc = doc; }

    void serialize(ArchiveWriter& ar);
    void deserialize(ArchiveReader& ar);

private:
    CZelkoraDoc* m_doc = nullptr;
};

} // namespace zelkora
