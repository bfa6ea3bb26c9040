/*
 * Sorts a subcommand's arguments into options, flags and positional ones by the names it passes
 * in. The constructor stops at the first error and only stores it; ok() prints it, so call that
 * before indexing into positional.
 */
#include "CliArgs.h"

#include "CliOutput.h"
#include "Zkat.h"

namespace zelkora {

CliArgs::CliArgs(const QStringList& args, const QStringList& valueOptions, const QStringList& flags)
{
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // A lone "--" and words with a single dash count as positional.
        if (a.startsWith(QLatin1String("--")) && a.size() > 2) {
            const QString name = a.mid(2);
            if (valueOptions.contains(name)) {
                if (i + 1 >= args.size()) {
                    m_error = QStringLiteral("Zur Option „%1“ fehlt der Wert.").arg(a);
                    return;
                }
                // Taken unchecked: "--types --again" makes "--again" the value. A repeated option
                // keeps its last value.
                m_options.insert(name, args[++i]);
            } else if (flags.contains(name)) {
                m_flags.insert(name);
            } else {
                m_error = QStringLiteral("Unbekannte Option „%1“.").arg(a);
                return;
            }
        } else {
            positional.append(a);
        }
    }
}

bool CliArgs::ok(int minPositional, int maxPositional) const
{
    if (!m_error.isEmpty()) {
        CliOutput::err(m_error);
        return false;
    }
    if (positional.size() < minPositional || positional.size() > maxPositional) {
        CliOutput::err(QStringLiteral("Falsche Anzahl von Argumenten.\n") + Zkat::usage());
        return false;
    }
    return true;
}

} // namespace zelkora
