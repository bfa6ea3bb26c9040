#include <QLocale>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#ifdef ZELKORA_WIDGET_TESTS
#include <QApplication>
using Application = QApplication;
#else
#include <QCoreApplication>
using Application = QCoreApplication;
#endif

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Settings and data of the tests never touch the user's own.
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir settingsDir;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
#ifdef ZELKORA_WIDGET_TESTS
    // Real widgets without a display, also while CTest lists the tests.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    Application app(argc, argv);
    Application::setOrganizationName(QStringLiteral("Halvestor"));
    Application::setApplicationName(QStringLiteral("Zelkora"));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
