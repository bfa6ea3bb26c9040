#pragma once

namespace zelkora {

struct CommandArea;

// "Softwareupdate" and "Software für integrierten VLCPlayer". On this system new versions come
// from the package manager; an update helper named in the settings ("Ini", "UpdateProgramm")
// is started and spoken to as the program's own updater was.
class UpdateCommands
{
public:
    static void add(const CommandArea& area);
    static const char* packageText();
};

} // namespace zelkora
