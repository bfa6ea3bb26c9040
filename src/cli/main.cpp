#include "Zkat.h"
#include "platform/ProcessSetup.h"
#include "platform/LocalPath.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLocale>
#include <cstring>
#include <memory>

int main(int argc, char* argv[])
{
    zelkora::ProcessSetup::prepare(argv);
    // Contact sheets draw text and need fonts, so a Gui application without a screen; every
    // other command starts without one.
    std::unique_ptr<QCoreApplication> app;
    if (argc > 1 && std::strcmp(argv[1], "sheet") == 0) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setOrganizationName(QStringLiteral("Halvestor"));
    QCoreApplication::setApplicationName(QStringLiteral("Zelkora"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZELKORA_VERSION));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The arguments as bytes: a path whose name is not UTF-8 stays exact (Qt's own decoding
    // would replace those bytes).
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(zelkora::LocalPath::decode(QByteArray(argv[i])));
    return zelkora::Zkat::run(args);
}
