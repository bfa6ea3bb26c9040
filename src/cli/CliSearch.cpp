/*
 * Translates the search options of a command line into SearchCriteria. given() goes through the
 * two name lists, while criteria() reads the same names one by one into its fields, so a new
 * option needs a place in a list, in criteria() and in usage(). Nothing is searched here; a caller
 * can ask given() first and then hand the filled criteria on. Dates and origins are the two inputs
 * checked for form, the rest is taken as typed.
 */
#include "CliSearch.h"

#include "CliArgs.h"
#include "CliOutput.h"
#include "model/OleDate.h"

namespace zelkora {

QStringList CliSearch::valueOptions()
{
    return {QStringLiteral("description"), QStringLiteral("scenes"), QStringLiteral("persons"),
            QStringLiteral("places"), QStringLiteral("from"), QStringLiteral("to"), QStringLiteral("origin"),
            QStringLiteral("filename"), QStringLiteral("folder"), QStringLiteral("type")};
}

QStringList CliSearch::flags()
{
    return {QStringLiteral("or"), QStringLiteral("or2"), QStringLiteral("pages-or"), QStringLiteral("invert")};
}

// A value option counts by its text, so one given with an empty value is the same here as one left
// out. A flag such as --invert counts by itself, even without any search text.
bool CliSearch::given(const CliArgs& args)
{
    for (const QString& o : valueOptions()) {
        if (!args.option(o).isEmpty())
            return true;
    }
    for (const QString& f : flags()) {
        if (args.flag(f))
            return true;
    }
    return false;
}

QString CliSearch::usage()
{
    return QStringLiteral("[--description T] [--scenes T] [--persons T] [--places T] [--or]\n"
                          "               [--from D] [--to D] [--origin 0,1,2,3] [--filename T] [--folder T]\n"
                          "               [--type T] [--or2] [--pages-or] [--invert]");
}

// On false the criteria are already partly filled, since the texts and dates are stored before the
// checks; the caller has to drop them.
bool CliSearch::criteria(const CliArgs& args, SearchCriteria* criteria)
{
    SearchCriteria& c = *criteria;
    c.description = args.option(QStringLiteral("description"));
    c.sceneDescription = args.option(QStringLiteral("scenes"));
    c.persons = args.option(QStringLiteral("persons"));
    c.places = args.option(QStringLiteral("places"));
    // The flags name the exception: without --or the texts are joined by AND. The same turn is
    // made for --or2 and --pages-or below.
    c.textAnd = !args.flag(QStringLiteral("or"));
    c.dateFrom = args.option(QStringLiteral("from"));
    c.dateTo = args.option(QStringLiteral("to"));
    // The dialog leaves a date it cannot read out of the search; a script is told instead.
    for (const auto& [option, text] : {std::pair{"--from", c.dateFrom}, std::pair{"--to", c.dateTo}}) {
        // The check parses a full date and time, so "24.12.2013" is tested as "24.12.2013
        // 00:00:00". The criteria keep the bare date as typed, and an empty one means no limit was
        // given.
        if (!text.isEmpty() && OleDate::parse(text + QStringLiteral(" 00:00:00")).status != OleDate::Valid) {
            CliOutput::err(QStringLiteral("%1: „%2“ ist kein gültiges Datum (TT.MM.JJJJ, z. B. 24.12.2013).")
                               .arg(QLatin1String(option), text));
            return false;
        }
    }
    const QString origins = args.option(QStringLiteral("origin"));
    if (!origins.isEmpty()) {
        // Without --origin the defaults of SearchCriteria stay. With it the selection starts from
        // none, so "0,2" gives true, false, true, false.
        c.origins = {false, false, false, false};
        for (const QString& o : origins.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            bool ok = false;
            const int v = o.trimmed().toInt(&ok);
            // The range check also guards the index into the four origins below.
            if (!ok || v < 0 || v > 3) {
                CliOutput::err(QStringLiteral("Herkunft „%1“: erlaubt sind 0, 1, 2 und 3.").arg(o));
                return false;
            }
            c.origins[size_t(v)] = true;
        }
    }
    c.fileName = args.option(QStringLiteral("filename"));
    c.folder = args.option(QStringLiteral("folder"));
    c.type = args.option(QStringLiteral("type"));
    c.furtherTextAnd = !args.flag(QStringLiteral("or2"));
    c.pagesAnd = !args.flag(QStringLiteral("pages-or"));
    c.invert = args.flag(QStringLiteral("invert"));
    return true;
}

} // namespace zelkora
