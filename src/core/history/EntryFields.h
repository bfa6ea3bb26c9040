#pragma once

#include "model/CArraySzene.h"
#include "model/CMediaInfoData.h"
#include "model/CMetadaten.h"
#include "model/OleDate.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>

namespace zelkora {

class CListData;

// Some fields of an entry as they were at one moment: what a change step keeps of each entry
// it touched. Texts and pictures are shared with the entry until one of them changes, so a
// copy costs nearly nothing until then.
class EntryFields
{
public:
    enum Field : uint32_t {
        Description = 1u << 0,
        Persons = 1u << 1,
        Places = 1u << 2,
        Date = 1u << 3,
        Origin = 1u << 4,
        Scenes = 1u << 5,
        Location = 1u << 6, // folder, file name, type and volume serial
        MediaInfo = 1u << 7,
        CameraData = 1u << 8,
        GeoData = 1u << 9,
        Thumbnail = 1u << 10,
        Texts = Description | Persons | Places | Date | Origin | Scenes,
        All = (1u << 11) - 1,
    };

    EntryFields() = default;
    EntryFields(const EntryFields& other);
    EntryFields& operator=(const EntryFields& other);
    EntryFields(EntryFields&&) noexcept = default;
    EntryFields& operator=(EntryFields&&) noexcept = default;

    static EntryFields of(const CListData& entry, uint32_t fields);
    // Writes the kept fields back into the entry.
    void applyTo(CListData& entry) const;
    // The kept fields whose values differ from the other's (both must keep the same fields).
    uint32_t differing(const EntryFields& other) const;
    // Only these of the kept fields.
    void keepOnly(uint32_t fields);
    uint32_t fields() const { return m_fields; }
    // About what the kept values take in memory beyond what the entry shares with them.
    qint64 bytes() const;

private:
    uint32_t m_fields = 0;
    QString m_description, m_persons, m_places;
    OleDate m_date;
    uint8_t m_origin = 0;
    CArraySzene m_scenes;
    QString m_directory, m_fileName, m_type;
    uint32_t m_volumeSerial = 0;
    std::unique_ptr<CMediaInfoData> m_mediaInfo;
    CPropValueArray m_cameraData, m_geoData;
    QByteArray m_thumbnail;
};

} // namespace zelkora
