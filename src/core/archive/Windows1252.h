#pragma once

#include <QByteArray>
#include <QString>

namespace zelkora {

// The 8-bit code page in which German Windows wrote strings into old project files.
class Windows1252
{
public:
    static QString decode(const char* data, qsizetype size);
};

} // namespace zelkora
