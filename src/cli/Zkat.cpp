#include "Zkat.h"

#include "model/CZelkoraDoc.h"
#include "persistence/ProjectFile.h"
#include "persistence/ProjectJson.h"
#include "window/ListColumns.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QtEndian>

#include <cstdio>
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
    "  restore JSON PROJEKT              JSON (wie von dump) als Projekt schreiben\n";

void out(const QString& text) { std::fputs(text.toUtf8().constData(), stdout); }
void err(const QString& text)
{
    std::fputs(("zkat: " + text + "\n").toUtf8().constData(), stderr);
}

// Positional arguments and "--name value" / "--flag" options of one subcommand.
class Args
{
public:
    Args(const QStringList& args, const QStringList& valueOptions)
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

    QStringList positional;

private:
    QMap<QString, QString> m_options;
    QString m_error;
};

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

int cmdDump(const QStringList& argv)
{
    Args args(argv, {});
    if (!args.ok(1, 1))
        return 2;
    QFile file(args.positional[0]);
    if (!file.open(QIODevice::ReadOnly)) {
        err(QStringLiteral("Die Datei „%1“ kann nicht geöffnet werden: %2")
                .arg(QDir::toNativeSeparators(args.positional[0]), file.errorString()));
        return 1;
    }
    const QByteArray bytes = file.readAll();
    // The dump shows the file as it is, so the document reads it without a drive list.
    CZelkoraDoc doc;
    doc.setDriveSource({});
    std::vector<int32_t> versions;
    try {
        for (auto& e : ProjectFile::read(bytes, &versions))
            doc.adoptEntry(std::move(e));
    } catch (const std::exception&) {
        err(QStringLiteral("Beim Lesen der Datei „%1“ trat ein unerwartetes Dateiende auf.")
                .arg(QDir::toNativeSeparators(args.positional[0])));
        return 1;
    }
    QJsonObject json = ProjectJson::documentToJson(doc, versions);
    if (bytes.size() >= 4)
        json["listVersion"] = qFromLittleEndian<int32_t>(bytes.constData());
    out(QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Indented)));
    return 0;
}

int cmdRestore(const QStringList& argv)
{
    Args args(argv, {});
    if (!args.ok(2, 2))
        return 2;
    QFile file(args.positional[0]);
    const bool fromStdin = args.positional[0] == QLatin1String("-");
    if (!(fromStdin ? file.open(stdin, QIODevice::ReadOnly) : file.open(QIODevice::ReadOnly))) {
        err(QStringLiteral("Die Datei „%1“ kann nicht geöffnet werden: %2")
                .arg(QDir::toNativeSeparators(args.positional[0]), file.errorString()));
        return 1;
    }
    QJsonParseError parseError;
    const QJsonDocument json = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (!json.isObject()) {
        err(QStringLiteral("Kein gültiges JSON: %1 (Zeichen %2)")
                .arg(parseError.errorString())
                .arg(parseError.offset));
        return 1;
    }
    CZelkoraDoc doc;
    doc.setDriveSource({});
    QString error;
    if (!ProjectJson::documentFromJson(json.object(), doc, &error)) {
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

int cmdList(const QStringList& argv)
{
    Args args(argv, {QStringLiteral("format"), QStringLiteral("sort")});
    if (!args.ok(1, 1))
        return 2;
    const QString format = args.option(QStringLiteral("format"), QStringLiteral("table"));
    if (format != QLatin1String("table") && format != QLatin1String("csv")
        && format != QLatin1String("json")) {
        err(QStringLiteral("Unbekanntes Format „%1“ (table, csv oder json).").arg(format));
        return 2;
    }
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

    std::vector<QStringList> cells;
    for (CListData* e : rows) {
        QStringList row;
        for (int c = 0; c < ListColumns::Count; ++c)
            row.append(ListColumns::cellText(*e, c));
        cells.push_back(row);
    }
    QStringList titles;
    for (int c = 0; c < ListColumns::Count; ++c)
        titles.append(ListColumns::title(c));

    if (format == QLatin1String("json")) {
        QJsonArray array;
        for (const QStringList& row : cells) {
            QJsonObject o;
            for (int c = 0; c < ListColumns::Count; ++c)
                o[titles[c]] = row[c];
            array.append(o);
        }
        out(QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Indented)));
    } else if (format == QLatin1String("csv")) {
        QString text;
        for (const QStringList& row : std::vector<QStringList>{titles}) {
            QStringList quoted;
            for (const QString& t : row)
                quoted.append(csvCell(t));
            text += quoted.join(QLatin1Char(';')) + QLatin1Char('\n');
        }
        for (const QStringList& row : cells) {
            QStringList quoted;
            for (const QString& t : row)
                quoted.append(csvCell(t));
            text += quoted.join(QLatin1Char(';')) + QLatin1Char('\n');
        }
        out(text);
    } else {
        QList<qsizetype> widths;
        for (int c = 0; c < ListColumns::Count; ++c) {
            qsizetype w = titles[c].size();
            for (const QStringList& row : cells)
                w = std::max(w, row[c].size());
            widths.append(std::min<qsizetype>(w, 60));
        }
        auto line = [&](const QStringList& row) {
            QStringList padded;
            for (int c = 0; c < ListColumns::Count; ++c) {
                QString t = row[c];
                if (t.size() > widths[c])
                    t = t.left(widths[c] - 1) + QChar(0x2026);
                padded.append(ListColumns::isRightAligned(c) ? t.rightJustified(widths[c])
                                                              : t.leftJustified(widths[c]));
            }
            return padded.join(QLatin1String("  ")).trimmed() + QLatin1Char('\n');
        };
        QString text = line(titles);
        for (const QStringList& row : cells)
            text += line(row);
        out(text);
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
    };
    if (args.isEmpty() || args[0] == QLatin1String("--help") || args[0] == QLatin1String("-h")) {
        out(QLatin1String(kUsage));
        return args.isEmpty() ? 2 : 0;
    }
    const auto it = commands.find(args[0]);
    if (it == commands.end()) {
        err(QStringLiteral("Unbekannter Befehl „%1“.\n").arg(args[0]) + QLatin1String(kUsage));
        return 2;
    }
    return it->second(args.mid(1));
}

} // namespace zelkora
