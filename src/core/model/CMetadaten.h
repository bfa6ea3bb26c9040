#pragma once

#include "CPropValueArray.h"

namespace zelkora {

// Camera data (kind 1) or geodata (kind 2) of an entry. The kind is fixed by the owner and
// never stored.
class CMetadaten
{
public:
    enum Kind { CameraData = 1, GeoData = 2 };

    // The tag names of every geodata item, in this order.
    static const QStringList& geoTagNames();

    explicit CMetadaten(int kind) : kind(kind) {}

    int kind;
    CPropValueArray values;

    void clear() { values.clear(); }
    qsizetype count() const { return qsizetype(values.size()); }

    void serialize(ArchiveWriter& ar) const;
    // Replaces the content completely.
    void deserialize(ArchiveReader& ar);
};

} // namespace zelkora
