#pragma once

#include "search/SearchCriteria.h"

#include <QStringList>

namespace zelkora {

class CliArgs;

// The options of the search dialog on the command line, shared by the commands that pick
// entries with them (search, replace).
class CliSearch
{
public:
    static QStringList valueOptions();
    static QStringList flags();
    // The criteria of the given options; false with a message for a date or origin it cannot read.
    static bool criteria(const CliArgs& args, SearchCriteria* criteria);
    // Whether any of the options was given.
    static bool given(const CliArgs& args);
    static QString usage();
};

} // namespace zelkora
