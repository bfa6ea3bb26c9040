#pragma once

#include <QStringList>

namespace zelkora {

// The command-line companion: everything that needs no window, for scripts and servers.
class Zkat
{
public:
    // args without the program name; returns the exit status.
    static int run(const QStringList& args);
    // "Aufruf: zkat BEFEHL ..." and one entry per subcommand.
    static QString usage();
};

} // namespace zelkora
