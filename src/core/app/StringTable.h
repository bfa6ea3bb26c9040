#pragma once

#include <QString>

namespace zelkora {

// The program's texts by number: for a command, "description\ntooltip title".
class StringTable
{
public:
    static QString text(int id);
    // The part before "\n" (the whole text when there is none).
    static QString description(int id);
    // A command's text in menus and on buttons: its own label where it has one (with the "&"
    // of its access key), else the tooltip title after "\n".
    static QString label(int id);
};

} // namespace zelkora
