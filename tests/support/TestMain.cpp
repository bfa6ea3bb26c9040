#include <QLocale>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#ifdef ZELKORA_WIDGET_TESTS
#include "WidgetTestSupport.h"
#include "app/SettingsStore.h"
#include "geodata/CDlgShowGeodaten.h"
#include "search/CDlgSuchen.h"
#include "widgets/JobDialog.h"

#include <QApplication>
using Application = QApplication;

namespace zelkora::test {

bool autoAcceptSearchDialog = true;

namespace {

// Opening a project shows the search dialog; unless a test drives it, it is answered with
// "Rücksetzen" and "Suchen", which shows every entry.
int answerSearchDialog(QDialog& dialog)
{
    // Long work with a modal progress window runs to its end unless a test drives it.
    if (auto* job = qobject_cast<JobDialog*>(&dialog))
        return job->runToEnd();
    auto* search = qobject_cast<CDlgSuchen*>(&dialog);
    if (!search || !autoAcceptSearchDialog) {
        ADD_FAILURE() << "unexpected dialog: " << dialog.windowTitle().toStdString();
        return QDialog::Rejected;
    }
    search->reset();
    search->search();
    return search->result();
}

} // namespace
} // namespace zelkora::test
#elif defined(ZELKORA_GUI_TESTS)
// Pictures with text (fonts) without a display.
#include <QGuiApplication>
using Application = QGuiApplication;
#else
#include <QCoreApplication>
using Application = QCoreApplication;
#endif

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Without a session bus, libdbus (which libvlc's screen-saver module uses) starts one by
    // forking; in a sanitizer build that child can hang before it runs anything, keeping every
    // descriptor of the program, the flock of a project's lock file too. The tests and the
    // programs they start get an address that answers at once that there is no bus.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/zelkora-tests-no-bus");
    // Settings and data of the tests never touch the user's own.
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir settingsDir;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
#ifdef ZELKORA_WIDGET_TESTS
    // Real widgets without a display, also while CTest lists the tests.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    zelkora::CDlgShowGeodaten::prepareProcess();
#elif defined(ZELKORA_GUI_TESTS)
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    Application app(argc, argv);
#ifdef ZELKORA_WIDGET_TESTS
    zelkora::Prompt::setHandler(&zelkora::test::Answers::answerBox);
    zelkora::Prompt::setDialogHandler(
        [](QDialog& d) { return zelkora::test::Answers::answerDialog(d, zelkora::test::answerSearchDialog); });
#endif
    Application::setOrganizationName(QStringLiteral("Halvestor"));
    Application::setApplicationName(QStringLiteral("Zelkora"));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
#ifdef ZELKORA_WIDGET_TESTS
    // The main windows of the widget tests play with the fake libvlc: quick, and the same on
    // every machine. The real one is tested on its own.
    zelkora::SettingsStore().writeString(QStringLiteral("Ini"), QStringLiteral("VlcBibliothek"),
                                         QStringLiteral(ZELKORA_FAKEVLC));
#endif
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
