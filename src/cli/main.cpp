#include "Zkat.h"

#include <QCoreApplication>
#include <QLocale>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Halvestor"));
    QCoreApplication::setApplicationName(QStringLiteral("Zelkora"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZELKORA_VERSION));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    return zelkora::Zkat::run(app.arguments().mid(1));
}
