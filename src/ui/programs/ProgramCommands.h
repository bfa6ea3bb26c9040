#pragma once

#include <QString>

class QIcon;

namespace zelkora {

struct CommandArea;
struct CProgramm;

// "Programme": the menu of the user's programs with "Programmverwaltung ..." at its top.
class ProgramCommands
{
public:
    static void add(const CommandArea& area);
    // Starts the program with its parameters as arguments in its working folder; the German
    // reason when it cannot be started, else empty.
    static QString start(const CProgramm& program);
    // The program's icon: from the icon theme or a desktop entry that runs it, else a generic one.
    static QIcon iconFor(const QString& programPath);
};

} // namespace zelkora
