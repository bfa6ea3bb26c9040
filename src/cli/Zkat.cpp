#include "Zkat.h"

#include "app/SettingsStore.h"
#include "export/CsvWriter.h"
#include "extras/CFileTypenDataArray.h"
#include "media/CMediaInfoReader.h"
#include "media/DriveInformation.h"
#include "media/ListRefresh.h"
#include "media/MediaInfoLibrary.h"
#include "model/CZelkoraDoc.h"
#include "model/OleDate.h"
#include "persistence/FileDropList.h"
#include "search/SearchMatcher.h"
#include "persistence/ProjectFile.h"
#include "persistence/ProjectJson.h"
#include "persistence/ProjectReader.h"
#include "app/LocalPath.h"
#include "app/SystemError.h"
#include "window/ListColumns.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QSet>
#include <QtEndian>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <cstdio>
#include <unistd.h>
#include <functional>
#include <map>

namespace zelkora {

namespace {

const char* const kUsage =
    "Aufruf: zkat BEFEHL ...\n"
    "  new PROJEKT                       leeres Projekt anlegen\n"
    "  list PROJEKT [--format table|csv|json] [--sort SPALTE[:desc]]\n"
    "                                    die 13 Spalten der Liste\n"
    "  dump PROJEKT                      alle gespeicherten Felder als JSON\n"
    "  restore JSON PROJEKT              JSON (wie von dump) als Projekt schreiben\n"
    "  info DATEI-ODER-DVD-ORDNER [--title N] [--json]\n"
    "                                    technische Eigenschaften (MediaInfo)\n"
    "  add PROJEKT PFAD... [--no-media-info] [--types MP4,MKV,DVD]\n"
    "                                    Dateien und Ordner hinzufügen (legt PROJEKT an)\n"
    "  refresh PROJEKT [--no-media-info] [--keep-dates]\n"
    "                                    Liste aktualisieren (alle Einträge) und speichern\n"
    "  check PROJEKT                     Test auf Existenz; Status 1, wenn Dateien fehlen\n"
    "  drives [--format table|csv|json]  Laufwerksinformationen\n"
    "  export-csv PROJEKT AUSGABE [--enclose Z] [--separator Z|tab] [--no-heading]\n"
    "                                    die Liste als CSV-Datei (UTF-16LE, wie die Liste)\n"
    "  search PROJEKT [--description T] [--scenes T] [--persons T] [--places T] [--or]\n"
    "                 [--from D] [--to D] [--origin 0,1,2,3] [--filename T] [--folder T]\n"
    "                 [--type T] [--or2] [--pages-or] [--invert] [--format table|csv|json]\n"
    "                                    die Suche des Suchdialogs über alle Einträge\n";

void out(const QString& text) { std::fputs(text.toUtf8().constData(), stdout); }
void err(const QString& text)
{
    std::fputs(("zkat: " + text + "\n").toUtf8().constData(), stderr);
}

// Positional arguments and "--name value" / "--flag" options of one subcommand.
class Args
{
public:
    Args(const QStringList& args, const QStringList& valueOptions, const QStringList& flags = {})
    {
        for (qsizetype i = 0; i < args.size(); ++i) {
            const QString& a = args[i];
            if (a.startsWith(QLatin1String("--")) && a.size() > 2) {
                const QString name = a.mid(2);
                if (valueOptions.contains(name)) {
                    if (i + 1 >= args.size()) {
                        m_error = QStringLiteral("Zur Option „%1“ fehlt der Wert.").arg(a);
                        return;
                    }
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
    bool ok(int minPositional, int maxPositional) const
    {
        if (!m_error.isEmpty()) {
            err(m_error);
            return false;
        }
        if (positional.size() < minPositional || positional.size() > maxPositional) {
            err(QStringLiteral("Falsche Anzahl von Argumenten.\n") + QLatin1String(kUsage));
            return false;
        }
        return true;
    }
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

// MediaInfo is needed for the technical properties; without it zkat says so instead of
// silently writing empty records.
bool loadMediaInfo()
{
    MediaInfoLibrary::ensureUtf8CType();
    MediaInfoLibrary& lib = MediaInfoLibrary::instance();
    lib.load();
    if (!lib.isAvailable()) {
        err(MediaInfoLibrary::missingText());
        return false;
    }
    return true;
}

bool openProject(CZelkoraDoc& doc, const QString& path)
{
    QString error;
    if (!doc.openDocument(path, &error)) {
        err(error);
        return false;
    }
    return true;
}

int cmdNew(const QStringList& argv)
{
    Args args(argv, {});
    if (!args.ok(1, 1))
        return 2;
    const QString path = args.positional[0];
    if (QFileInfo::exists(path)) {
        err(QStringLiteral("Die Datei „%1“ gibt es schon.").arg(QDir::toNativeSeparators(path)));
        return 1;
    }
    CZelkoraDoc doc;
    QString error;
    if (!doc.saveDocument(path, &error)) {
        err(error);
        return 1;
    }
    return 0;
}

// Writes to standard output and remembers the first failure (a full disk, a closed pipe).
class Output
{
public:
    bool write(const QByteArray& bytes)
    {
        for (qsizetype done = 0; !m_error && done < bytes.size();) {
            const ssize_t n = ::write(1, bytes.constData() + done, size_t(bytes.size() - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                m_error = n < 0 ? errno : ENOSPC;
            else
                done += n;
        }
        return !m_error;
    }
    // The German message of the failure, for standard error.
    QString errorText() const { return errorText(m_error); }
    static QString errorText(int error)
    {
        return QStringLiteral("Die Ausgabe kann nicht geschrieben werden: %1").arg(SystemError::text(error));
    }

private:
    int m_error = 0;
};

// The JSON of one entry, indented to sit inside the "entries" list.
QByteArray indentedEntry(const QJsonObject& entry)
{
    const QByteArray text = QJsonDocument(entry).toJson(QJsonDocument::Indented);
    const QByteArray indent(8, ' ');
    QByteArray out;
    out.reserve(text.size() * 3 / 2);
    out += indent;
    qsizetype from = 0;
    for (qsizetype nl = text.indexOf('\n'); nl >= 0 && nl + 1 < text.size(); nl = text.indexOf('\n', from)) {
        out.append(text.constData() + from, nl + 1 - from);
        out += indent;
        from = nl + 1;
    }
    out.append(text.constData() + from, text.size() - from);
    out.chop(1); // the last line break
    return out;
}

// Streams the dump entry by entry: a catalogue of any size needs the memory of one entry.
int cmdDump(const QStringList& argv)
{
    Args args(argv, {});
    if (!args.ok(1, 1))
        return 2;
    ProjectReader reader;
    if (!reader.open(args.positional[0])) {
        err(reader.errorText());
        return 1;
    }
    Output output;
    output.write(QByteArrayLiteral("{\n    \"listVersion\": ") + QByteArray::number(reader.listVersion())
                 + ",\n    \"entries\": [");
    int32_t version = 0;
    bool first = true;
    while (auto e = reader.next(&version)) {
        QJsonObject o = ProjectJson::entryToJson(*e);
        o["entryVersion"] = version;
        if (!output.write((first ? "\n" : ",\n") + indentedEntry(o)))
            break;
        first = false;
    }
    if (reader.failed()) {
        err(reader.errorText());
        return 1;
    }
    output.write(first ? "]\n}\n" : "\n    ]\n}\n");
    if (!output.write({})) {
        err(output.errorText());
        return 1;
    }
    return 0;
}

int cmdRestore(const QStringList& argv)
{
    Args args(argv, {});
    if (!args.ok(2, 2))
        return 2;
    const QString input = args.positional[0];
    QFile file;
    if (input == QLatin1String("-")) {
        file.open(stdin, QIODevice::ReadOnly);
    } else {
        // Pipes are fine (the input is read as a stream); folders and devices are not.
        struct stat st;
        if (::stat(QFile::encodeName(input).constData(), &st) == 0 && !S_ISREG(st.st_mode)
            && !S_ISFIFO(st.st_mode)) {
            err(ProjectReader::notARegularFileText(input));
            return 1;
        }
        const int fd = ::open(QFile::encodeName(input).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            err(ProjectReader::cannotOpenText(input, errno));
            return 1;
        }
        file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
    }
    CZelkoraDoc doc;
    doc.setDriveSource({});
    QString error;
    if (!ProjectJson::readStream(&file, doc, &error)) {
        err(error);
        return 1;
    }
    if (!doc.saveDocument(args.positional[1], &error)) {
        err(error);
        return 1;
    }
    return 0;
}

// "Dateiname", "dateiname" or "0" -> 0.
int columnByName(const QString& name)
{
    bool isNumber = false;
    const int n = name.toInt(&isNumber);
    if (isNumber)
        return n >= 0 && n < ListColumns::Count ? n : -1;
    for (int c = 0; c < ListColumns::Count; ++c) {
        if (ListColumns::title(c).compare(name, Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

QString csvCell(const QString& text)
{
    QString t = text;
    t.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + t + QLatin1Char('"');
}

// A table as aligned text, as CSV (";" between quoted cells) or as a JSON array of objects.
QString formatTable(const QStringList& titles, const std::vector<QStringList>& rows,
                    const std::vector<bool>& rightAligned, const QString& format)
{
    const qsizetype columns = titles.size();
    if (format == QLatin1String("json")) {
        QJsonArray array;
        for (const QStringList& row : rows) {
            QJsonObject o;
            for (qsizetype c = 0; c < columns; ++c)
                o[titles[c]] = row.value(c);
            array.append(o);
        }
        return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Indented));
    }
    if (format == QLatin1String("csv")) {
        QString text;
        const auto line = [&](const QStringList& row) {
            QStringList quoted;
            for (qsizetype c = 0; c < columns; ++c)
                quoted.append(csvCell(row.value(c)));
            text += quoted.join(QLatin1Char(';')) + QLatin1Char('\n');
        };
        line(titles);
        for (const QStringList& row : rows)
            line(row);
        return text;
    }
    QList<qsizetype> widths;
    for (qsizetype c = 0; c < columns; ++c) {
        qsizetype w = titles[c].size();
        for (const QStringList& row : rows)
            w = std::max(w, row.value(c).size());
        widths.append(std::min<qsizetype>(w, 60));
    }
    const auto line = [&](const QStringList& row) {
        QStringList padded;
        for (qsizetype c = 0; c < columns; ++c) {
            QString t = row.value(c);
            if (t.size() > widths[c])
                t = t.left(widths[c] - 1) + QChar(0x2026);
            padded.append(rightAligned[size_t(c)] ? t.rightJustified(widths[c])
                                                  : t.leftJustified(widths[c]));
        }
        QString joined = padded.join(QLatin1String("  "));
        while (joined.endsWith(QLatin1Char(' ')))
            joined.chop(1);
        return joined + QLatin1Char('\n');
    };
    QString text = line(titles);
    for (const QStringList& row : rows)
        text += line(row);
    return text;
}

// The thirteen list columns of these rows, as the list shows them.
QString formatRows(const std::vector<CListData*>& rows, const QString& format)
{
    std::vector<QStringList> cells;
    for (CListData* e : rows) {
        QStringList row;
        for (int c = 0; c < ListColumns::Count; ++c)
            row.append(ListColumns::cellText(*e, c));
        cells.push_back(row);
    }
    QStringList titles;
    std::vector<bool> right;
    for (int c = 0; c < ListColumns::Count; ++c) {
        titles.append(ListColumns::title(c));
        right.push_back(ListColumns::isRightAligned(c));
    }
    return formatTable(titles, cells, right, format);
}

bool isKnownFormat(const QString& format)
{
    return format == QLatin1String("table") || format == QLatin1String("csv")
           || format == QLatin1String("json");
}

// The --format option (table when not given); false with a message when it is unknown.
bool formatOption(const Args& args, QString* format)
{
    *format = args.option(QStringLiteral("format"), QStringLiteral("table"));
    if (isKnownFormat(*format))
        return true;
    err(QStringLiteral("Unbekanntes Format „%1“ (table, csv oder json).").arg(*format));
    return false;
}

int cmdList(const QStringList& argv)
{
    Args args(argv, {QStringLiteral("format"), QStringLiteral("sort")});
    if (!args.ok(1, 1))
        return 2;
    QString format;
    if (!formatOption(args, &format))
        return 2;
    QString sortSpec = args.option(QStringLiteral("sort"), QStringLiteral("0"));
    bool ascending = true;
    if (sortSpec.endsWith(QLatin1String(":desc"), Qt::CaseInsensitive)) {
        ascending = false;
        sortSpec.chop(5);
    } else if (sortSpec.endsWith(QLatin1String(":asc"), Qt::CaseInsensitive)) {
        sortSpec.chop(4);
    }
    const int sortColumn = columnByName(sortSpec);
    if (sortColumn < 0) {
        err(QStringLiteral("Unbekannte Spalte „%1“.").arg(sortSpec));
        return 2;
    }

    CZelkoraDoc doc;
    if (!openProject(doc, args.positional[0]))
        return 1;
    std::vector<CListData*> rows;
    for (auto& e : doc.allEntries)
        rows.push_back(e.get());
    ListColumns::sort(rows, sortColumn, ascending);

    out(formatRows(rows, format));
    return 0;
}

int cmdInfo(const QStringList& argv)
{
    Args args(argv, {QStringLiteral("title")}, {QStringLiteral("json")});
    if (!args.ok(1, 1))
        return 2;
    QString path = args.positional[0];
    const QFileInfo info(path);
    if (!info.exists()) {
        err(QStringLiteral("„%1“ gibt es nicht.").arg(QDir::toNativeSeparators(path)));
        return 1;
    }
    bool titleOk = true;
    const int title = args.option(QStringLiteral("title"), QStringLiteral("0")).toInt(&titleOk);
    if (!titleOk || title < 0 || title > 99) {
        err(QStringLiteral("Die Titelnummer muss zwischen 0 und 99 liegen."));
        return 2;
    }
    if (!loadMediaInfo())
        return 1;
    if (info.isDir())
        path = QDir(info.absoluteFilePath()).absolutePath() + QLatin1Char('/');
    CMediaInfoData record;
    CMediaInfoReader::read(path, CMediaInfoReader::Full, record, unsigned(title));
    const QJsonObject json = ProjectJson::mediaInfoToJson(record);
    if (args.flag(QStringLiteral("json"))) {
        out(QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Indented)));
        return 0;
    }
    QString text;
    for (const QString& name : ProjectJson::mediaInfoFieldOrder()) {
        const QJsonValue v = json.value(name);
        const QString value = v.isString() ? v.toString()
                              : name == QLatin1String("frameRate") ? ListColumns::decimal2(v.toDouble())
                                                                    : QString::number(v.toInteger());
        text += name.leftJustified(20) + value + QLatin1Char('\n');
    }
    out(text);
    return 0;
}

// Shows "n/total" on standard error, in place, when it is a terminal; nothing otherwise.
class TerminalCounter
{
public:
    explicit TerminalCounter(QString label) : m_label(std::move(label)), m_enabled(isatty(2)) {}
    ~TerminalCounter() { finish(); }
    // Redraws at most ten times a second, and always for the last item.
    void show(int current, int total)
    {
        if (!m_enabled || (m_clock.isValid() && m_clock.elapsed() < 100 && current != total))
            return;
        m_clock.start();
        const QString text = total > 0 ? QStringLiteral("\r%1 %2/%3").arg(m_label).arg(current).arg(total)
                                       : QStringLiteral("\r%1 %2").arg(m_label).arg(current);
        std::fputs(text.toUtf8().constData(), stderr);
        std::fflush(stderr);
        m_shown = true;
    }
    void finish()
    {
        if (m_shown)
            std::fputs("\n", stderr);
        m_shown = false;
    }

private:
    QString m_label;
    bool m_enabled;
    bool m_shown = false;
    QElapsedTimer m_clock;
};

// The file types that decide what a folder walk takes: the ticked types of the settings, or
// the given list ("MP4,MKV,DVD") ticked alone.
CFileTypenDataArray typesFor(const QString& list)
{
    CFileTypenDataArray types;
    if (list.isEmpty()) {
        types.load(SettingsStore());
        return types;
    }
    for (const QString& t : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        CFileTypenData row;
        row.menuText = t.trimmed().toUpper();
        while (row.menuText.startsWith(QLatin1Char('.')))
            row.menuText.remove(0, 1);
        row.selected = true;
        types.push_back(row);
    }
    return types;
}

void refreshRows(CZelkoraDoc& doc, const std::vector<int>& rows, int mode)
{
    ProgressRecord progress;
    TerminalCounter counter(QStringLiteral("Liste wird aktualisiert ..."));
    while (ListRefresh::step(doc, rows, mode, progress))
        counter.show(progress.current, progress.total);
    counter.show(progress.current, progress.total);
}

int cmdRefresh(const QStringList& argv)
{
    Args args(argv, {}, {QStringLiteral("no-media-info"), QStringLiteral("keep-dates")});
    if (!args.ok(1, 1))
        return 2;
    const bool withMediaInfo = !args.flag(QStringLiteral("no-media-info"));
    if (withMediaInfo && !loadMediaInfo())
        return 1;
    CZelkoraDoc doc;
    if (!openProject(doc, args.positional[0]))
        return 1;
    std::vector<int> rows;
    for (auto& e : doc.allEntries) {
        rows.push_back(int(doc.shownEntries.size()));
        doc.shownEntries.push_back(e.get());
    }
    refreshRows(doc, rows, (withMediaInfo ? ListRefresh::RebuildMediaInfo : 0)
                               | (args.flag(QStringLiteral("keep-dates")) ? 0 : ListRefresh::DateFromFile));
    int missing = 0;
    for (CListData* e : doc.shownEntries)
        missing += e->fileExists ? 0 : 1;
    if (doc.isModified()) {
        QString error;
        if (!doc.saveDocument(args.positional[0], &error)) {
            err(error);
            return 1;
        }
    }
    out(QStringLiteral("%1 Einträge aktualisiert, %2 Dateien fehlen.\n")
            .arg(doc.shownEntries.size() - size_t(missing))
            .arg(missing));
    return 0;
}

int cmdAdd(const QStringList& argv)
{
    Args args(argv, {QStringLiteral("types")}, {QStringLiteral("no-media-info")});
    if (!args.ok(2, INT_MAX))
        return 2;
    const QString projectPath = args.positional[0];
    const bool withMediaInfo = !args.flag(QStringLiteral("no-media-info"));
    if (withMediaInfo && !loadMediaInfo())
        return 1;

    CZelkoraDoc doc;
    if (QFileInfo::exists(projectPath) && !openProject(doc, projectPath))
        return 1;
    for (auto& e : doc.allEntries)
        doc.shownEntries.push_back(e.get());

    QStringList items = args.positional.mid(1);
    for (const QString& item : items) {
        if (!LocalPath::exists(item)) {
            err(QStringLiteral("„%1“ gibt es nicht.").arg(QDir::toNativeSeparators(item)));
            return 1;
        }
    }
    const CFileTypenDataArray types = typesFor(args.option(QStringLiteral("types")));
    std::vector<int> newRows;
    TerminalCounter walking(QStringLiteral("Gefunden:"));
    const FileDropList::Result result = FileDropList::process(
        items, types, [&](const QString& path, bool isDvd) {
            CListData* e = doc.adoptEntry(isDvd ? doc.createDvdEntry(path) : doc.createFileEntry(path));
            newRows.push_back(int(doc.shownEntries.size()));
            doc.shownEntries.push_back(e);
            walking.show(int(newRows.size()), 0);
        });
    walking.finish();
    if (!result.projectToOpen.isEmpty()) {
        err(QStringLiteral("„%1“ ist eine Projektdatei und wird nicht hinzugefügt.")
                .arg(QDir::toNativeSeparators(result.projectToOpen)));
        return 1;
    }

    for (const QString& problem : result.problems)
        err(problem);
    if (result.leftOutByType > 0)
        err(QStringLiteral("%1 Dateien wurden ausgelassen, weil ihr Typ nicht angehakt ist "
                           "(--types oder die Dateitypen der Einstellungen).")
                .arg(result.leftOutByType));

    // The refresh of the new rows: existence, technical properties, date from the file.
    refreshRows(doc, newRows, ListRefresh::DateFromFile | (withMediaInfo ? ListRefresh::RebuildMediaInfo : 0));

    QString error;
    if (!doc.saveDocument(projectPath, &error)) {
        err(error);
        return 1;
    }
    out(QStringLiteral("%1 Einträge hinzugefügt, %2 im Projekt.\n").arg(newRows.size()).arg(doc.allEntries.size()));
    return 0;
}

int cmdCheck(const QStringList& argv)
{
    Args args(argv, {});
    if (!args.ok(1, 1))
        return 2;
    CZelkoraDoc doc;
    if (!openProject(doc, args.positional[0]))
        return 1;
    for (auto& e : doc.allEntries)
        doc.shownEntries.push_back(e.get());
    ListRefresh::existenceTest(doc);
    int missing = 0;
    for (CListData* e : doc.shownEntries) {
        if (!e->fileExists) {
            out(QDir::toNativeSeparators(e->fullPath()) + QLatin1Char('\n'));
            ++missing;
        }
    }
    std::fputs(QStringLiteral("%1 von %2 Dateien fehlen.\n").arg(missing).arg(doc.shownEntries.size())
                   .toUtf8().constData(), stderr);
    return missing ? 1 : 0;
}

int cmdDrives(const QStringList& argv)
{
    Args args(argv, {QStringLiteral("format")});
    QString format;
    if (!args.ok(0, 0) || !formatOption(args, &format))
        return 2;
    std::vector<QStringList> rows;
    for (const DriveInformation::Row& r : DriveInformation::collect())
        rows.push_back({r.root, r.typeText, r.busColumn(), r.volumeName, r.fileSystem,
                        r.componentSize, r.serial, r.attributes, r.total, r.free});
    out(formatTable(DriveInformation::headings(), rows, {false, false, false, false, false, true, true,
                                                         false, true, true},
                    format));
    return 0;
}

int cmdSearch(const QStringList& argv)
{
    Args args(argv,
              {QStringLiteral("description"), QStringLiteral("scenes"), QStringLiteral("persons"),
               QStringLiteral("places"), QStringLiteral("from"), QStringLiteral("to"), QStringLiteral("origin"),
               QStringLiteral("filename"), QStringLiteral("folder"), QStringLiteral("type"), QStringLiteral("format")},
              {QStringLiteral("or"), QStringLiteral("or2"), QStringLiteral("pages-or"), QStringLiteral("invert")});
    if (!args.ok(1, 1))
        return 2;
    QString format;
    if (!formatOption(args, &format))
        return 2;
    SearchCriteria c;
    c.description = args.option(QStringLiteral("description"));
    c.sceneDescription = args.option(QStringLiteral("scenes"));
    c.persons = args.option(QStringLiteral("persons"));
    c.places = args.option(QStringLiteral("places"));
    c.textAnd = !args.flag(QStringLiteral("or"));
    c.dateFrom = args.option(QStringLiteral("from"));
    c.dateTo = args.option(QStringLiteral("to"));
    // The dialog leaves a date it cannot read out of the search; a script is told instead.
    for (const auto& [option, text] : {std::pair{"--from", c.dateFrom}, std::pair{"--to", c.dateTo}}) {
        if (!text.isEmpty() && OleDate::parse(text + QStringLiteral(" 00:00:00")).status != OleDate::Valid) {
            err(QStringLiteral("%1: „%2“ ist kein gültiges Datum (TT.MM.JJJJ, z. B. 24.12.2013).")
                    .arg(QLatin1String(option), text));
            return 2;
        }
    }
    const QString origins = args.option(QStringLiteral("origin"));
    if (!origins.isEmpty()) {
        c.origins = {false, false, false, false};
        for (const QString& o : origins.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            bool ok = false;
            const int v = o.trimmed().toInt(&ok);
            if (!ok || v < 0 || v > 3) {
                err(QStringLiteral("Herkunft „%1“: erlaubt sind 0, 1, 2 und 3.").arg(o));
                return 2;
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

    CZelkoraDoc doc;
    if (!openProject(doc, args.positional[0]))
        return 1;
    std::vector<CListData*> rows = SearchMatcher(c).run(doc, SearchMatcher::Scope::AllEntries);
    ListColumns::sort(rows, ListColumns::FileName, true);
    out(formatRows(rows, format));
    return 0;
}

int cmdExportCsv(const QStringList& argv)
{
    Args args(argv, {QStringLiteral("enclose"), QStringLiteral("separator")}, {QStringLiteral("no-heading")});
    if (!args.ok(2, 2))
        return 2;
    CsvWriter::Options options;
    // One character each (or none for --enclose); the dialog takes the first character of
    // whatever is typed, a script gets told.
    const QString enclose = args.option(QStringLiteral("enclose"), QStringLiteral("\""));
    if (enclose.size() > 1) {
        err(QStringLiteral("--enclose: „%1“ ist mehr als ein Zeichen.").arg(enclose));
        return 2;
    }
    options.enclose = CsvWriter::enclosingFromText(enclose);
    const QString separator = args.option(QStringLiteral("separator"), QStringLiteral(";"));
    if (separator == QLatin1String("\\t") || separator.compare(QLatin1String("tab"), Qt::CaseInsensitive) == 0) {
        options.separator = QLatin1Char('\t');
    } else if (separator.size() == 1) {
        options.separator = separator.at(0);
    } else {
        err(QStringLiteral("--separator: genau ein Zeichen oder „tab“ angeben, nicht „%1“.").arg(separator));
        return 2;
    }
    options.heading = !args.flag(QStringLiteral("no-heading"));
    CZelkoraDoc doc;
    if (!openProject(doc, args.positional[0]))
        return 1;
    std::vector<CListData*> rows;
    for (auto& e : doc.allEntries)
        rows.push_back(e.get());
    ListColumns::sort(rows, ListColumns::FileName, true);
    QString error;
    if (!CsvWriter::writeFile(args.positional[1], rows, CsvWriter::defaultColumnOrder(), options, &error)) {
        err(QStringLiteral("„%1“: %2").arg(QDir::toNativeSeparators(args.positional[1]), error));
        return 1;
    }
    return 0;
}

} // namespace

int Zkat::run(const QStringList& args)
{
    static const std::map<QString, std::function<int(const QStringList&)>> commands{
        {QStringLiteral("new"), cmdNew},
        {QStringLiteral("list"), cmdList},
        {QStringLiteral("dump"), cmdDump},
        {QStringLiteral("restore"), cmdRestore},
        {QStringLiteral("info"), cmdInfo},
        {QStringLiteral("add"), cmdAdd},
        {QStringLiteral("check"), cmdCheck},
        {QStringLiteral("refresh"), cmdRefresh},
        {QStringLiteral("drives"), cmdDrives},
        {QStringLiteral("export-csv"), cmdExportCsv},
        {QStringLiteral("search"), cmdSearch},
    };
    if (args.isEmpty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (args[0] == QLatin1String("--help") || args[0] == QLatin1String("-h")) {
        out(QLatin1String(kUsage));
        return 0;
    }
    const auto it = commands.find(args[0]);
    if (it == commands.end()) {
        err(QStringLiteral("Unbekannter Befehl „%1“.\n").arg(args[0]) + QLatin1String(kUsage));
        return 2;
    }
    const int status = it->second(args.mid(1));
    // Output to a full disk or a closed pipe is a failure, not a success.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        err(Output::errorText(errno ? errno : EIO));
        return 1;
    }
    return status;
}

} // namespace zelkora
