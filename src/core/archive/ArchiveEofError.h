#pragma once

#include <stdexcept>

namespace zelkora {

// The data ended before a record was complete, or a length field claims more bytes than remain.
class ArchiveEofError : public std::runtime_error
{
public:
    ArchiveEofError() : std::runtime_error("Unerwartetes Dateiende") {}
};

} // namespace zelkora
