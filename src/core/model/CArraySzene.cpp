#include "CArraySzene.h"

#include "archive/ArchiveEofError.h"
#include "archive/ArchiveReader.h"
#include "archive/ArchiveWriter.h"

#include <algorithm>

namespace zelkora {

void CArraySzene::serialize(ArchiveWriter& ar) const
{
    ar.writeInt32(1);
    ar.writeInt32(int32_t(size()));
    for (const CSzene& s : *this)
        s.serialize(ar);
}

void CArraySzene::deserialize(ArchiveReader& ar)
{
    clear();
    ar.readInt32(); // array version, never compared
    const int32_t count = ar.readInt32();
    // A negative count cannot have been written; the file is damaged.
    if (count < 0)
        throw ArchiveEofError();
    for (int32_t i = 0; i < count; ++i) {
        CSzene s;
        s.deserialize(ar);
        push_back(std::move(s));
    }
}

void CArraySzene::sortByBegin()
{
    std::stable_sort(begin(), end(), [](const CSzene& a, const CSzene& b) { return a.begin < b.begin; });
}

} // namespace zelkora
