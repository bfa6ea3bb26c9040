/*
 * Copies a catalogue entry, works out its path and texts, and stores it. Writing puts the newest
 * version number in front and then the fields in a fixed order; reading follows the same order and
 * uses that number to pass over fields an older layout did not have. The folder goes through the
 * document, when there is one, so that a path follows its volume, and the result replaces the
 * stored folder.
 */
#include "CListData.h"

#include "CZelkoraDoc.h"
#include "archive/ArchiveReader.h"
#include "archive/ArchiveWriter.h"

namespace zelkora {

// m_doc stays null in the copy, so its folder is not rebased until setDocument() is called. With
// the copy constructor deleted, a new field has to be added here by hand.
std::unique_ptr<CListData> CListData::clone() const
{
    auto c = std::make_unique<CListData>();
    if (mediaInfo)
        c->mediaInfo = std::make_unique<CMediaInfoData>(*mediaInfo);
    c->scenes = scenes;
    c->cameraData.values = cameraData.values;
    c->geoData.values = geoData.values;
    c->fileName = fileName;
    c->directory = directory;
    c->type = type;
    c->volumeSerial = volumeSerial;
    c->description = description;
    c->persons = persons;
    c->places = places;
    c->date = date;
    c->origin = origin;
    c->thumbnailData = thumbnailData;
    c->fileExists = fileExists;
    c->hidden = hidden;
    return c;
}

const QString& CListData::effectiveDirectory()
{
    if (m_doc) {
        // An unchanged folder comes back sharing its buffer, so address and size settle the
        // question without comparing characters.
        const QString rebased = m_doc->rebasedDirectory(directory, volumeSerial);
        // Mostly the folder itself: it stays shared with the other files of the folder.
        if (rebased.constData() != directory.text().constData() || rebased.size() != directory.size())
            directory = rebased;
    }
    return directory;
}

QString CListData::fullPath() { return effectiveDirectory() + fileName; }

QString CListData::sceneText() const
{
    QString text;
    // Scenes "Start", "" and "Ende" give "Start,Ende,".
    for (const CSzene& s : scenes) {
        if (!s.description.isEmpty()) {
            text += s.description;
            text += QLatin1Char(',');
        }
    }
    return text;
}

QString CListData::aspectRatioText() const
{
    return mediaInfo ? mediaInfo->displayAspectRatio : QString();
}

QStringView CListData::typeOf(QStringView fileName)
{
    if (fileName.isEmpty())
        return u"DVD";
    // Counted from the last dot: "a.b.MKV" gives "MKV" with its case kept, while "film." and a
    // name without a dot give an empty type.
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return {};
    QStringView ext = fileName.mid(dot);
    qsizetype i = 0;
    while (i < ext.size() && ext.at(i) == QLatin1Char('.'))
        ++i;
    return ext.mid(i);
}

void CListData::serialize(ArchiveWriter& ar)
{
    ar.writeInt32(kVersion);
    // Rebases the folder before it is written, which is why this method cannot be const.
    ar.writeString(effectiveDirectory());
    ar.writeString(fileName);
    ar.writeString(description);
    ar.writeString(persons);
    ar.writeString(places);
    date.write(ar);
    ar.writeInt32(mediaInfo ? 1 : 0);
    if (mediaInfo)
        mediaInfo->serialize(ar);
    scenes.serialize(ar);
    ar.writeByte(origin);
    ar.writeUInt32(volumeSerial);
    ar.writeUInt32(thumbnailSize());
    if (!thumbnailData.isEmpty())
        ar.writeBytes(thumbnailData.constData(), thumbnailData.size());
    cameraData.serialize(ar);
    geoData.serialize(ar);
}

void CListData::deserialize(ArchiveReader& ar)
{
    // A field missing from an older version is left as it was, so reading expects a fresh entry.
    const int32_t version = ar.readInt32();
    // The reader compares each field with the previous entry's; the media record's texts have
    // the numbers below kTextFields, these two the next ones.
    directory = ar.readSharedText(CMediaInfoData::kTextFields);
    fileName = ar.readString();
    // The type is not stored but derived, so fileName has to be read first.
    type = ar.shared(typeOf(fileName), CMediaInfoData::kTextFields + 1);
    if (version <= 3)
        ar.readBytes(8); // obsolete field of the first layouts
    description = ar.readString();
    persons = ar.readString();
    places = ar.readString();
    if (version >= 2)
        date = OleDate::read(ar);
    if (version >= 3) {
        mediaInfo.reset();
        if (ar.readInt32() == 1) {
            mediaInfo = std::make_unique<CMediaInfoData>();
            mediaInfo->deserialize(ar);
        }
    }
    if (version >= 5)
        scenes.deserialize(ar);
    if (version >= 6)
        origin = ar.readByte();
    if (version >= 7)
        volumeSerial = ar.readUInt32();
    if (version >= 8) {
        const uint32_t size = ar.readUInt32();
        thumbnailData = size ? ar.readBytes(size) : QByteArray();
    }
    if (version >= 9) {
        cameraData.deserialize(ar);
        geoData.deserialize(ar);
    }
}

} // namespace zelkora
