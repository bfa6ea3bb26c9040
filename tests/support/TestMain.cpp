#include <QLocale>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#ifdef ZELKORA_WIDGET_TESTS
#include "WidgetTestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QTimer>
using Application = QApplication;

namespace zelkora::test {

bool autoAcceptSearchDialog = true;

namespace {

// Opening a project shows the search dialog; unless a test wants to drive it, the dialog is
// answered with "Rücksetzen" and "Suchen", which shows every entry.
class SearchDialogAnswerer : public QObject
{
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && autoAcceptSearchDialog && watched->objectName() == QLatin1String("dialog411")) {
            auto* dialog = static_cast<QDialog*>(watched);
            QTimer::singleShot(0, dialog, [dialog] {
                for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>()) {
                    if (b->text() == QLatin1String("Rücksetzen"))
                        b->click();
                }
                for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>()) {
                    if (b->text() == QLatin1String("Suchen")) {
                        b->click();
                        break;
                    }
                }
            });
        }
        return false;
    }
};

} // namespace
} // namespace zelkora::test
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
#ifdef ZELKORA_WIDGET_TESTS
    zelkora::test::SearchDialogAnswerer answerer;
    app.installEventFilter(&answerer);
#endif
    Application::setOrganizationName(QStringLiteral("Halvestor"));
    Application::setApplicationName(QStringLiteral("Zelkora"));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
