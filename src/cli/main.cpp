#include "Zkat.h"
#include "platform/ProcessSetup.h"
#include "platform/LocalPath.h"

#include <QCoreApplication>
#include <QLocale>

int main(int argc, char* argv[])
{
    zelkora::ProcessSetup::prepare(argv);
    QCoreApplication app(argc, argv);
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
