/*
 * Registers the update command and the command that opens the VLC download page, and places both
 * in the ribbon. The update command looks up a helper program in the settings; without one it just
 * shows the text about the package manager. With one it fills a request that tells the helper what
 * is running and how to start it again, and leaves the rest to an exchange object that lives on
 * after the handler returns.
 */
#include "UpdateCommands.h"

#include "app/SettingsStore.h"
#include "extras/UpdateExchange.h"
#include "widgets/CommandArea.h"
#include "widgets/CommandIds.h"
#include "widgets/CommandTable.h"
#include "widgets/Prompt.h"
#include "widgets/RibbonPlaces.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QUrl>
#include <QWidget>

namespace zelkora {

// The text is handed out as bytes; a caller has to decode it as UTF-8, or the umlauts are garbled.
const char* UpdateCommands::packageText()
{
    return "Zelkora wird über die Paketverwaltung des Systems aktualisiert: neue Versionen kommen mit den "
           "übrigen Updates (zum Beispiel „sudo apt update && sudo apt upgrade“ oder die Softwareverwaltung).\n"
           "Ein eigenes Update-Programm kann in den Einstellungen (Abschnitt „Ini“, Schlüssel „UpdateProgramm“) "
           "eingetragen werden.";
}

void UpdateCommands::add(const CommandArea& area)
{
    const QString ini = QString::fromLatin1(SettingsStore::kIni);
    area.commands.add(cmd::SoftwareUpdate, QStringLiteral("system-software-update"), [area, ini] {
        const QString helper = area.settings.readString(ini, QStringLiteral("UpdateProgramm"));
        if (helper.isEmpty()) {
            Prompt::inform(area.window, QMessageBox::Information, QString::fromUtf8(packageText()));
            return;
        }
        UpdateRequest request;
        QStringList arguments = QCoreApplication::arguments().mid(1);
        // The first argument, the program's own name, was dropped because the quoted full path
        // takes its place: "zelkora a.zkat" becomes "/usr/bin/zelkora" in quotes, followed by
        // a.zkat.
        request.restartCommand = QStringLiteral("\"%1\" %2").arg(QCoreApplication::applicationFilePath(),
                                                                 arguments.join(QLatin1Char(' ')));
        request.version = UpdateRequest::versionText(QStringLiteral(ZELKORA_VERSION));
        request.workFolder = UpdateExchange::makeWorkFolder();
        request.programPath = QCoreApplication::applicationFilePath();
        auto* exchange = new UpdateExchange(area.window);
        // Asks the window to close in the ordinary way, so its close handling still runs and can
        // refuse.
        QObject::connect(exchange, &UpdateExchange::closeRequested, area.window, &QWidget::close);
        // Deleted later and not at once, since the exchange is still emitting this signal. When
        // the start fails, the handler deletes it itself.
        QObject::connect(exchange, &UpdateExchange::finished, exchange, &QObject::deleteLater);
        QString error;
        if (!exchange->start(helper, request, &error)) {
            delete exchange;
            Prompt::warn(area.window, error);
        }
    });
    area.commands.add(cmd::VlcSoftware, QStringLiteral("download"), [area, ini] {
        QDesktopServices::openUrl(QUrl(area.settings.readString(
            ini, QStringLiteral("VlcSoftwareAdresse"), QStringLiteral("https://www.videolan.org/vlc/download-debian.html"))));
    });
    area.places.put(QStringLiteral("Softwareupdate"), 10, cmd::SoftwareUpdate, RibbonPlaces::Kind::Large);
    area.places.put(QStringLiteral("Softwareupdate"), 20, cmd::VlcSoftware, RibbonPlaces::Kind::Small);
}

} // namespace zelkora
