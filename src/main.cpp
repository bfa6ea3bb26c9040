/*
 * Starts the program. A lone --version, --help or -h is answered on standard output and ends the
 * process with 0; any other command line goes first to ProcessSetup::prepare and then to
 * CZelkoraApp::run, whose result becomes the exit code.
 */
#include "app/CZelkoraApp.h"
#include "platform/ProcessSetup.h"

#include <cstdio>
#include <cstring>

int main(int argc, char* argv[])
{
    // Answered before any window or library starts, so that it works without a display.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("zelkora %s\n", ZELKORA_VERSION);
        return 0;
    }
    // Matches only when the option is the sole argument: "zelkora --help a.zkat" has an argc of 3
    // and goes on to the application start.
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs("Aufruf: zelkora [OPTIONEN] [PROJEKT.zkat]\n"
                   "Zelkora, der Katalog für Videodateien; ohne PROJEKT startet ein leeres Projekt.\n\n"
                   "  --version              die Version ausgeben und beenden\n"
                   "  --help, -h             diese Hilfe ausgeben und beenden\n"
                   "  --show-all             die Suche beim Öffnen über alle Einträge ausführen\n"
                   "  --mark N|N-M|N,M       diese Zeilen (ab 1 gezählt) nach dem Öffnen markieren\n"
                   "  --command ID           danach diesen Befehl des Menübands ausführen (wiederholbar)\n"
                   "  --category N           diese Kategorie des Menübands zeigen\n"
                   "  --screenshot DATEI     ein Bildschirmfoto als PNG speichern und beenden\n",
                   stdout);
        return 0;
    }
    zelkora::ProcessSetup::prepare(argv);
    return zelkora::CZelkoraApp::run(argc, argv);
}
