#pragma once

#include <QMap>
#include <QSet>
#include <QStringList>

namespace zelkora {

// Positional arguments and "--name value" / "--flag" options of one subcommand.
class CliArgs
{
public:
    CliArgs(const QStringList& args, const QStringList& valueOptions, const QStringList& flags = {});

    // False, with the German message on standard error, for an unknown option, a missing value
    // or a wrong number of positional arguments (zkat then ends with status 2).
    bool ok(int minPositional, int maxPositional) const;
    QString option(const QString& name, const QString& fallback = {}) const
    {
        return m_options.value(name, fallback);
    }
    bool flag(const QString& name) const { return m_flags.contains(name); }

    QStringList positional;

private:
    QMap<QString, QString> m_options;
    QSet<QString> m_flags;
    QString m_error;
};

} // namespace zelkora
