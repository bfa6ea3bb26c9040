#include "Zkat.h"

#include "CliOutput.h"
#include "ZkatCommand.h"

#include <cerrno>
#include <cstdio>
#include <vector>

namespace zelkora {

namespace {

// Every subcommand, in the order the usage lists them: a new subcommand is one line here.
const std::vector<ZkatCommand>& commands()
{
    static const std::vector<ZkatCommand> all{
        newCommand(),      listCommand(),     dumpCommand(),   restoreCommand(),   infoCommand(),
        addCommand(),      refreshCommand(),  checkCommand(),  drivesCommand(),    exportCsvCommand(),
        searchCommand(),   replaceCommand(),  metadataCommand(), thumbnailsCommand(), gpxCommand(),
        mapCommand(),
    };
    return all;
}

} // namespace

QString Zkat::usage()
{
    constexpr qsizetype kColumn = 34;
    QString text = QStringLiteral("Aufruf: zkat BEFEHL ...   (zkat help BEFEHL, zkat --version)\n");
    for (const ZkatCommand& c : commands()) {
        const QStringList lines = c.synopsis.split(QLatin1Char('\n'));
        for (qsizetype i = 0; i + 1 < lines.size(); ++i)
            text += QStringLiteral("  ") + lines[i] + QLatin1Char('\n');
        if (lines.size() == 1 && lines.back().size() < kColumn)
            text += QStringLiteral("  ") + lines.back().leftJustified(kColumn) + c.description + QLatin1Char('\n');
        else
            text += QStringLiteral("  ") + lines.back() + QLatin1Char('\n') + QString(kColumn + 2, QLatin1Char(' '))
                    + c.description + QLatin1Char('\n');
    }
    return text;
}

int Zkat::run(const QStringList& args)
{
    if (args.isEmpty()) {
        std::fputs(usage().toUtf8().constData(), stderr);
        return 2;
    }
    if (args[0] == QLatin1String("--help") || args[0] == QLatin1String("-h")) {
        CliOutput::out(usage());
        return 0;
    }
    if (args[0] == QLatin1String("--version")) {
        CliOutput::out(QStringLiteral("zkat %1\n").arg(QStringLiteral(ZELKORA_VERSION)));
        return 0;
    }
    // "zkat BEFEHL --help" (or -h) is "zkat help BEFEHL".
    const bool askedForHelp = args.size() >= 2 && (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h")));
    if (args[0] == QLatin1String("help") || askedForHelp) {
        const QString name = args[0] == QLatin1String("help") ? args.value(1) : args[0];
        if (name.isEmpty()) {
            CliOutput::out(usage());
            return 0;
        }
        for (const ZkatCommand& c : commands()) {
            if (c.name == name) {
                CliOutput::out(QStringLiteral("Aufruf: zkat %1\n  %2\n").arg(c.synopsis, QString(c.description).simplified()));
                return 0;
            }
        }
        CliOutput::err(QStringLiteral("Unbekannter Befehl „%1“.\n").arg(name) + usage());
        return 2;
    }
    const ZkatCommand* command = nullptr;
    for (const ZkatCommand& c : commands()) {
        if (c.name == args[0])
            command = &c;
    }
    if (!command) {
        CliOutput::err(QStringLiteral("Unbekannter Befehl „%1“.\n").arg(args[0]) + usage());
        return 2;
    }
    const int status = command->run(args.mid(1));
    // Output to a full disk or a closed pipe is a failure, not a success.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        CliOutput::err(CliOutput::errorText(errno ? errno : EIO));
        return 1;
    }
    return status;
}

} // namespace zelkora
