#pragma once

#include <QString>

namespace zelkora {

// The reasons of the operating system (errno values) in German, for messages that name why a
// file could not be read or written.
class SystemError
{
public:
    static QString text(int error);
};

} // namespace zelkora
