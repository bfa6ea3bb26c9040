/*
 * Copies a chosen set of an entry's fields out of it and writes them back later. A bit mask
 * travels with the values and decides what of(), applyTo(), differing() and keepOnly() touch, so a
 * member whose bit is clear carries no meaning. A field added to the class has to be handled in
 * each of these and in the hand-written assignment, or it is lost without an error.
 */
#include "EntryFields.h"

#include "model/CListData.h"

namespace zelkora {

namespace {

// QString holds UTF-16, two bytes per unit: 10 characters count as 20.
qint64 textBytes(const QString& s) { return qint64(s.size()) * 2; }

// An estimate with a fixed extra per record and per string. A record with a group name of 3
// characters, one tag name of 4 and one value of 5 gives (6 + 48) + (8 + 8) + (10 + 8) = 88.
qint64 propBytes(const CPropValueArray& values)
{
    qint64 n = 0;
    for (const CPropValue& v : values) {
        n += textBytes(v.groupName) + 48;
        for (const QString& s : v.tagNames)
            n += textBytes(s) + 8;
        for (const QString& s : v.tagValues)
            n += textBytes(s) + 8;
    }
    return n;
}

} // namespace

EntryFields::EntryFields(const EntryFields& other)
{
    *this = other;
}

// Written out because the unique_ptr member rules out a default copy. The media info is cloned, so
// each object owns its own.
EntryFields& EntryFields::operator=(const EntryFields& other)
{
    if (this == &other)
        return *this;
    m_fields = other.m_fields;
    m_description = other.m_description;
    m_persons = other.m_persons;
    m_places = other.m_places;
    m_date = other.m_date;
    m_origin = other.m_origin;
    m_scenes = other.m_scenes;
    m_directory = other.m_directory;
    m_fileName = other.m_fileName;
    m_type = other.m_type;
    m_volumeSerial = other.m_volumeSerial;
    m_mediaInfo = other.m_mediaInfo ? std::make_unique<CMediaInfoData>(*other.m_mediaInfo) : nullptr;
    m_cameraData = other.m_cameraData;
    m_geoData = other.m_geoData;
    m_thumbnail = other.m_thumbnail;
    return *this;
}

// The mask is stored as asked for, even when the entry has no media info: a set MediaInfo bit with
// a null pointer records that there was none.
EntryFields EntryFields::of(const CListData& e, uint32_t fields)
{
    EntryFields f;
    f.m_fields = fields;
    if (fields & Description)
        f.m_description = e.description;
    if (fields & Persons)
        f.m_persons = e.persons;
    if (fields & Places)
        f.m_places = e.places;
    if (fields & Date)
        f.m_date = e.date;
    if (fields & Origin)
        f.m_origin = e.origin;
    if (fields & Scenes)
        f.m_scenes = e.scenes;
    if (fields & Location) {
        f.m_directory = e.directory;
        f.m_fileName = e.fileName;
        f.m_type = e.type;
        f.m_volumeSerial = e.volumeSerial;
    }
    if ((fields & MediaInfo) && e.mediaInfo)
        f.m_mediaInfo = std::make_unique<CMediaInfoData>(*e.mediaInfo);
    if (fields & CameraData)
        f.m_cameraData = e.cameraData.values;
    if (fields & GeoData)
        f.m_geoData = e.geoData.values;
    if (fields & Thumbnail)
        f.m_thumbnail = e.thumbnailData;
    return f;
}

void EntryFields::applyTo(CListData& e) const
{
    if (m_fields & Description)
        e.description = m_description;
    if (m_fields & Persons)
        e.persons = m_persons;
    if (m_fields & Places)
        e.places = m_places;
    if (m_fields & Date)
        e.date = m_date;
    if (m_fields & Origin)
        e.origin = m_origin;
    if (m_fields & Scenes)
        e.scenes = m_scenes;
    if (m_fields & Location) {
        e.directory = m_directory;
        e.fileName = m_fileName;
        e.type = m_type;
        e.volumeSerial = m_volumeSerial;
    }
    // A kept null removes media info the entry has gained since. Otherwise the entry gets a clone,
    // so this object can be applied again.
    if (m_fields & MediaInfo)
        e.mediaInfo = m_mediaInfo ? std::make_unique<CMediaInfoData>(*m_mediaInfo) : nullptr;
    if (m_fields & CameraData)
        e.cameraData.values = m_cameraData;
    if (m_fields & GeoData)
        e.geoData.values = m_geoData;
    if (m_fields & Thumbnail)
        e.thumbnailData = m_thumbnail;
}

// Returns a mask: with Description and Date kept (1 | 8 = 9) and only the date different, the
// result is 8. Only this object's mask is consulted.
uint32_t EntryFields::differing(const EntryFields& o) const
{
    uint32_t d = 0;
    const auto mark = [&](Field f, bool same) {
        if ((m_fields & f) && !same)
            d |= f;
    };
    mark(Description, m_description == o.m_description);
    mark(Persons, m_persons == o.m_persons);
    mark(Places, m_places == o.m_places);
    mark(Date, m_date == o.m_date);
    mark(Origin, m_origin == o.m_origin);
    mark(Scenes, m_scenes == o.m_scenes);
    mark(Location, m_directory == o.m_directory && m_fileName == o.m_fileName && m_type == o.m_type
                       && m_volumeSerial == o.m_volumeSerial);
    // Compares the contents, as comparing the two pointers would report every clone as different.
    // Two nulls are equal; one null is a difference.
    mark(MediaInfo, (!m_mediaInfo && !o.m_mediaInfo) || (m_mediaInfo && o.m_mediaInfo && *m_mediaInfo == *o.m_mediaInfo));
    mark(CameraData, m_cameraData == o.m_cameraData);
    mark(GeoData, m_geoData == o.m_geoData);
    // Pictures are compared by their shared data first: equal pointers need no byte compare.
    mark(Thumbnail, m_thumbnail.constData() == o.m_thumbnail.constData() || m_thumbnail == o.m_thumbnail);
    return d;
}

// The masks are intersected, so a field that was never taken cannot be added here. Clearing the
// rest frees its memory. Date, origin and volume serial keep their values, and the mask alone
// stops applyTo() from writing them.
void EntryFields::keepOnly(uint32_t fields)
{
    m_fields &= fields;
    if (!(m_fields & Description))
        m_description.clear();
    if (!(m_fields & Persons))
        m_persons.clear();
    if (!(m_fields & Places))
        m_places.clear();
    if (!(m_fields & Scenes))
        m_scenes.clear();
    if (!(m_fields & Location))
        m_directory.clear(), m_fileName.clear(), m_type.clear();
    if (!(m_fields & MediaInfo))
        m_mediaInfo.reset();
    if (!(m_fields & CameraData))
        m_cameraData.clear();
    if (!(m_fields & GeoData))
        m_geoData.clear();
    if (!(m_fields & Thumbnail))
        m_thumbnail.clear();
}

qint64 EntryFields::bytes() const
{
    // Starts from a flat 64, so an object with only the description "abc" counts 64 + 6 = 70.
    qint64 n = 64;
    n += textBytes(m_description) + textBytes(m_persons) + textBytes(m_places);
    for (const CSzene& s : m_scenes)
        n += textBytes(s.description) + 32;
    n += textBytes(m_directory) + textBytes(m_fileName) + textBytes(m_type);
    if (m_mediaInfo)
        n += qint64(sizeof(CMediaInfoData)) + 512;
    n += propBytes(m_cameraData) + propBytes(m_geoData) + m_thumbnail.size();
    return n;
}

} // namespace zelkora
