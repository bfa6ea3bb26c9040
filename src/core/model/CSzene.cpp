/*
 * Stores a scene as version, begin, end and description, read back in that order; an unset time
 * travels as plain -1.
 */
#include "CSzene.h"

#include "archive/ArchiveReader.h"
#include "archive/ArchiveWriter.h"

namespace zelkora {

void CSzene::serialize(ArchiveWriter& ar) const
{
    ar.writeInt32(1);
    ar.writeInt32(begin);
    ar.writeInt32(end);
    ar.writeString(description);
}

void CSzene::deserialize(ArchiveReader& ar)
{
    ar.readInt32(); // record version, never compared
    begin = ar.readInt32();
    end = ar.readInt32();
    description = ar.readString();
}

} // namespace zelkora
