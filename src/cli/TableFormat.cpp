#include "TableFormat.h"

#include "CliArgs.h"
#include "CliOutput.h"
#include "export/CsvWriter.h"
#include "catalog/ListColumns.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace zelkora {

int TableFormat::columnByName(const QString& name)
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

QString TableFormat::table(const QStringList& titles, const std::vector<QStringList>& rows,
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
        // The quoting of the CSV export; lines end in LF, as text on a terminal does.
        const CsvWriter::Options options;
        QString text = CsvWriter::line(titles, options) + QLatin1Char('\n');
        for (const QStringList& row : rows) {
            QStringList cells = row;
            while (cells.size() < columns)
                cells.append(QString());
            text += CsvWriter::line(cells, options) + QLatin1Char('\n');
        }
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
            padded.append(rightAligned[size_t(c)] ? t.rightJustified(widths[c]) : t.leftJustified(widths[c]));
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

QString TableFormat::listRows(const std::vector<CListData*>& rows, const QString& format)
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
    return table(titles, cells, right, format);
}

bool TableFormat::formatOption(const CliArgs& args, QString* format)
{
    *format = args.option(QStringLiteral("format"), QStringLiteral("table"));
    if (*format == QLatin1String("table") || *format == QLatin1String("csv") || *format == QLatin1String("json"))
        return true;
    CliOutput::err(QStringLiteral("Unbekanntes Format „%1“ (table, csv oder json).").arg(*format));
    return false;
}

} // namespace zelkora
