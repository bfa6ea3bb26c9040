#pragma once

#include <QString>
#include <cstdint>

namespace zelkora {

class ArchiveReader;
class ArchiveWriter;

// One scene of a video: begin and end in whole seconds from the start (-1 = not set).
struct CSzene
{
    int32_t begin = -1;
    int32_t end = -1;
    QString description;

    void serialize(ArchiveWriter& ar) const;
    void deserialize(ArchiveReader& ar);

    friend bool operator==(const CSzene&, const CSzene&) = default;
};

} // namespace zelkora
