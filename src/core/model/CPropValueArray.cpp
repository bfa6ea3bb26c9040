#include "CPropValueArray.h"

#include "CMetadaten.h"

#include "archive/ArchiveReader.h"
#include "archive/ArchiveWriter.h"

namespace zelkora {

void CPropValueArray::serialize(ArchiveWriter& ar) const
{
    ar.writeInt32(1);
    ar.writeInt64(int64_t(size()));
    for (const CPropValue& v : *this)
        v.serialize(ar);
}

void CPropValueArray::deserialize(ArchiveReader& ar)
{
    clear();
    ar.readInt32(); // array version, never compared
    const uint64_t count = ar.readUInt64();
    // No reservation from the count: a lying count must not allocate; each item read
    // consumes bytes, so a damaged count ends in ArchiveEofError.
    for (uint64_t i = 0; i < count; ++i) {
        CPropValue v;
        v.deserialize(ar);
        // Track points and camera groups repeat the same tag names: share one list.
        if (!empty() && v.tagNames == back().tagNames)
            v.tagNames = back().tagNames;
        else if (v.tagNames == CMetadaten::geoTagNames())
            v.tagNames = CMetadaten::geoTagNames();
        push_back(std::move(v));
    }
}

} // namespace zelkora
