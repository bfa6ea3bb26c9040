#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace zelkora {

// One subcommand of zkat: its name, how it is called, what it does, and the function that runs
// it (arguments after the name; returns the exit status: 0, 1 for a failure, 2 for a wrong
// call). Each subcommand lives in a file of its own and is listed once in Zkat.cpp.
struct ZkatCommand
{
    QString name;
    QString synopsis;    // "list PROJEKT [--format table|csv|json] ..."; lines may continue
    QString description; // German, one line
    std::function<int(const QStringList& args)> run;
};

// The subcommands, one function each in <Name>Command.cpp.
ZkatCommand newCommand();
ZkatCommand listCommand();
ZkatCommand dumpCommand();
ZkatCommand restoreCommand();
ZkatCommand infoCommand();
ZkatCommand addCommand();
ZkatCommand refreshCommand();
ZkatCommand checkCommand();
ZkatCommand drivesCommand();
ZkatCommand exportCsvCommand();
ZkatCommand searchCommand();
ZkatCommand metadataCommand();
ZkatCommand thumbnailsCommand();
ZkatCommand replaceCommand();
ZkatCommand gpxCommand();
ZkatCommand mapCommand();
ZkatCommand relocateCommand();
ZkatCommand rescanCommand();
ZkatCommand duplicatesCommand();
ZkatCommand storyboardCommand();
ZkatCommand sheetCommand();
ZkatCommand nfoCommand();
ZkatCommand xmpCommand();

} // namespace zelkora
