/*
 * Stores a metadata list behind its own version number and supplies the tag names of geodata
 * items.
 */
#include "CMetadaten.h"

#include "archive/ArchiveReader.h"
#include "archive/ArchiveWriter.h"

namespace zelkora {

const QStringList& CMetadaten::geoTagNames()
{
    // Built once and handed out by reference, so that CPropValueArray can let track points share
    // this one list when their names match it exactly.
    static const QStringList names{
        QStringLiteral("Geografische Breite"),
        QStringLiteral("Geografische Länge"),
        QStringLiteral("Höhe"),
        QStringLiteral("Geschwindigkeit des GPS-Empfängers"),
        QStringLiteral("GPS-Zeit (Atomuhr)"),
        QStringLiteral("Erstellungsdatum/-uhrzeit"),
    };
    return names;
}

void CMetadaten::serialize(ArchiveWriter& ar) const
{
    ar.writeInt32(1);
    values.serialize(ar);
}

void CMetadaten::deserialize(ArchiveReader& ar)
{
    clear();
    ar.readInt32(); // list version, never compared
    values.deserialize(ar);
}

} // namespace zelkora
