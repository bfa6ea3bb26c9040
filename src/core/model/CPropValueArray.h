#pragma once

#include "CPropValue.h"

#include <vector>

namespace zelkora {

// The ordered items of a metadata list, owned by value.
class CPropValueArray : public std::vector<CPropValue>
{
public:
    void serialize(ArchiveWriter& ar) const;
    void deserialize(ArchiveReader& ar);
};

} // namespace zelkora
