/*
 * Stores one group as a version number, a heading and two lists, whose lengths are written as they
 * are, without being compared.
 */
#include "CPropValue.h"

#include "archive/ArchiveReader.h"
#include "archive/ArchiveWriter.h"

namespace zelkora {

void CPropValue::serialize(ArchiveWriter& ar) const
{
    ar.writeInt32(1);
    ar.writeString(groupName);
    ar.writeStringList(tagNames);
    ar.writeStringList(tagValues);
}

void CPropValue::deserialize(ArchiveReader& ar)
{
    ar.readInt32(); // item version, never compared
    groupName = ar.readSharedString();
    tagNames = ar.readStringList(true);
    tagValues = ar.readStringList();
}

} // namespace zelkora
