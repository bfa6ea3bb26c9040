#include "CZelkoraApp.h"

#include "app/SettingsStore.h"
#include "geodata/CDlgShowGeodaten.h"
#include "media/MediaInfoLibrary.h"
#include "model/CZelkoraDoc.h"
#include "search/CDlgSuchen.h"
#include "widgets/CommandTable.h"
#include "widgets/Prompt.h"
#include "widgets/RibbonBar.h"
#include "window/CMainFrame.h"
#include "window/CZelkoraView.h"
#include "window/CatalogListModel.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QPainter>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QTranslator>

namespace zelkora {

QString CZelkoraApp::dataFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath() + QStringLiteral("/Zelkora");
    QDir().mkpath(folder);
    return folder;
}

void CZelkoraApp::saveScreenshot(CMainFrame& frame, const QString& file)
{
    QScreen* screen = frame.screen();
    QPixmap picture = screen ? screen->grabWindow(0) : QPixmap();
    if (picture.isNull()) {
        // Platforms without a screen to grab (offscreen): the window, with any box drawn on top.
        picture = frame.grab();
        if (QWidget* modal = QApplication::activeModalWidget()) {
            QPainter painter(&picture);
            painter.drawPixmap(frame.mapFromGlobal(modal->mapToGlobal(QPoint())), modal->grab());
        }
    }
    picture.save(file);
}

void CZelkoraApp::processCommandLine(CMainFrame& frame, const QStringList& args)
{
    // --mark N, N-M or N,M,...: these rows (counted from 1) are marked once the project shows,
    // as if clicked. --command ID (repeatable): those commands of the ribbon run then, in order
    // (for headless pictures of a dialog or a pane).
    std::vector<int> markRows;
    std::vector<int> commands;
    // Work that a crash or a power cut left unsaved is offered first (not in headless
    // pictures, which no one answers).
    const bool restored = !args.contains(QStringLiteral("--screenshot")) && frame.offerRecovery();
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--mark") && i + 1 < args.size()) {
            for (const QString& part : args[i + 1].split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                const QStringList range = part.split(QLatin1Char('-'));
                const int first = range.front().toInt();
                const int last = range.size() > 1 ? range.back().toInt() : first;
                for (int r = first; r <= last && r > 0; ++r)
                    markRows.push_back(r - 1);
            }
        }
        if (args[i] == QLatin1String("--command") && i + 1 < args.size())
            commands.push_back(args[i + 1].toInt());
        if (args[i] == QLatin1String("--screenshot") || args[i] == QLatin1String("--category")
            || args[i] == QLatin1String("--mark") || args[i] == QLatin1String("--command")) {
            ++i;
            continue;
        }
        if (!args[i].startsWith(QLatin1String("--"))) {
            if (restored)
                break; // the restored work is the project now
            if (!frame.openProject(args[i]))
                return;
            const int rows = frame.view()->model()->rowCount();
            std::erase_if(markRows, [rows](int r) { return r >= rows; });
            if (!markRows.empty()) {
                frame.view()->setMarkedRows(markRows);
                frame.broadcast(Msg::ZELKORA_LISTE_TO_DLG,
                                markRows.size() == 1 ? frame.view()->model()->entry(markRows.front()) : nullptr);
            }
            break;
        }
    }
    for (int command : commands) {
        frame.commands()->refresh();
        QAction* action = frame.commands()->action(command);
        if (action && action->isEnabled())
            action->trigger();
    }
}

int CZelkoraApp::run(int argc, char** argv)
{
    // libvlc draws into native X11 windows; under Wayland the program runs through XWayland.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");

    CDlgShowGeodaten::prepareProcess();
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Halvestor"));
    QApplication::setApplicationName(QStringLiteral("Zelkora"));
    QApplication::setApplicationVersion(QStringLiteral(ZELKORA_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("zelkora"));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));

    // Qt's own dialogs and buttons in German.
    QTranslator qtTranslator;
    if (qtTranslator.load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);

    // Icons from the desktop's theme; Breeze where the desktop names none (or a bare session).
    QIcon::setFallbackThemeName(QStringLiteral("breeze"));
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
        QIcon::setThemeName(QStringLiteral("breeze"));

    dataFolder();
    MediaInfoLibrary::ensureUtf8CType();
    MediaInfoLibrary::instance().load();

    SettingsStore settings;
    int result = 0;
    {
        CMainFrame frame(settings);
        frame.show();
        const QStringList args = QApplication::arguments().mid(1);
        const qsizetype category = args.indexOf(QStringLiteral("--category"));
        if (category >= 0 && category + 1 < args.size())
            frame.ribbon()->setCurrentCategory(args[category + 1].toInt());
        const qsizetype shot = args.indexOf(QStringLiteral("--screenshot"));
        if (shot >= 0 || args.contains(QStringLiteral("--show-all"))) {
            // Headless runs answer the search dialog of an opened project with "Suchen" over
            // every entry; other dialogs are shown as usual.
            Prompt::setDialogHandler(&CDlgSuchen::searchEverything);
        }
        if (shot >= 0 && shot + 1 < args.size()) {
            // Picture the screen, then end.
            const QString file = args[shot + 1];
            QTimer::singleShot(2500, &frame, [&frame, file] {
                saveScreenshot(frame, file);
                // A message box (a damaged project, say) was pictured too; headless runs close
                // it instead of waiting for a click that never comes.
                for (int i = 0; i < 10 && QApplication::activeModalWidget(); ++i)
                    QApplication::activeModalWidget()->close();
                frame.document().setModifiedFlag(false);
                frame.close();
            });
        }
        // The project opens once the event loop runs, so that a message box it shows is a
        // window like any other, which the screenshot above can picture and close.
        QTimer::singleShot(0, &frame, [&frame, args] { processCommandLine(frame, args); });

        result = QApplication::exec();
    }
    MediaInfoLibrary::instance().unload();
    return result;
}

} // namespace zelkora
