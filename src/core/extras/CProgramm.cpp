/*
 * Derives a program's file name and argument list from its stored strings.
 */
#include "CProgramm.h"

#include <QProcess>

namespace zelkora {

QString CProgramm::fileNameOf(const QString& path)
{
    // With no slash of either kind this is -1, and the whole path is returned.
    const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(slash + 1);
}

QStringList CProgramm::arguments() const { return QProcess::splitCommand(parameters); }

} // namespace zelkora
