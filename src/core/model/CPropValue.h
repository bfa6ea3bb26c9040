#pragma once

#include <QString>
#include <QStringList>

namespace zelkora {

class ArchiveReader;
class ArchiveWriter;

// One group of camera data, or one track point of geodata: a heading with parallel lists of
// tag names and values. Readers pair them up to the shorter list.
struct CPropValue
{
    QString groupName;
    QStringList tagNames;
    QStringList tagValues;

    void serialize(ArchiveWriter& ar) const;
    void deserialize(ArchiveReader& ar);

    friend bool operator==(const CPropValue&, const CPropValue&) = default;
};

} // namespace zelkora
