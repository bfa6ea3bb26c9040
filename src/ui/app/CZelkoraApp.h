#pragma once

#include <QString>
#include <QStringList>

namespace zelkora {

class CMainFrame;

// Start-up and shut-down of the desktop program.
class CZelkoraApp
{
public:
    // The whole program: locale, data folder, MediaInfo, settings, main window, command line.
    static int run(int argc, char** argv);
    // The arguments after the program name: a ".zkat" path opens that project (an error leaves
    // an empty project); "--screenshot FILE" saves a picture of the screen after start and
    // closes, "--category N" opens ribbon category N first, "--show-all" answers the search
    // dialog of an opened project with every entry (all for headless runs).
    static void processCommandLine(CMainFrame& frame, const QStringList& args);
    // A picture of the screen (or, without one, of the window and any box over it).
    static void saveScreenshot(CMainFrame& frame, const QString& file);
    // ~/.local/share/Halvestor/Zelkora, created when missing.
    static QString dataFolder();
};

} // namespace zelkora
