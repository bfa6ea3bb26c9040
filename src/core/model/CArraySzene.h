#pragma once

#include "CSzene.h"

#include <vector>

namespace zelkora {

// The ordered scenes of an entry; the entry owns them by value.
class CArraySzene : public std::vector<CSzene>
{
public:
    void serialize(ArchiveWriter& ar) const;
    // Replaces the content with the scenes read.
    void deserialize(ArchiveReader& ar);
    // Ascending by begin, stable: equal begins keep their order, scenes without begin (-1) first.
    void sortByBegin();
};

} // namespace zelkora
