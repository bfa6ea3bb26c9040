/*
 * Writes rows for the command line as aligned text, CSV or JSON, and checks the --format option.
 * Callers pass functions that make the cells or the object of a row on demand, so large lists need
 * not be held as text. Output goes through Chunks, which passes it on piece by piece.
 * writeListRows builds on this for catalogue entries, with the columns of ListColumns and the
 * objects of listObject.
 */
#include "TableFormat.h"

#include "CliArgs.h"
#include "CliOutput.h"
#include "export/CsvWriter.h"
#include "catalog/ListColumns.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace zelkora {

// Accepts a column index or a title in any letter case, and returns -1 for neither. Whatever reads
// as a number is taken as an index only: one out of range gives -1 and is not tried as a title.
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

namespace {

// Collects output and hands it on in pieces of about 64 KB, so that a listing of a million rows
// is written while it is made and never held whole.
class Chunks
{
public:
    // Hands on the last, partly filled piece. The writers below rely on it and simply return
    // without a flush of their own.
    ~Chunks() { flush(); }
    Chunks& operator+=(const QString& text)
    {
        m_text += text;
        // Counts UTF-16 units of two bytes, so 32 * 1024 of them are the 64 KB.
        if (m_text.size() >= 32 * 1024)
            flush();
        return *this;
    }
    void flush()
    {
        if (!m_text.isEmpty())
            CliOutput::out(m_text);
        m_text.clear();
    }

private:
    QString m_text;
};

} // namespace

void TableFormat::writeJson(size_t count, const RowObject& objectOf)
{
    // Qt's indented form of an array of objects, written one object at a time: each object as Qt
    // writes it alone, indented one level deeper.
    Chunks out;
    out += QStringLiteral("[\n");
    for (size_t r = 0; r < count; ++r) {
        QString object = QString::fromUtf8(QJsonDocument(objectOf(r)).toJson(QJsonDocument::Indented));
        // Must go before the replacement below, which would otherwise turn it into a line of four
        // stray spaces.
        object.chop(1); // its final line break
        // Touches only the layout: line breaks inside JSON strings are escaped and so are not
        // found here.
        object.replace(QLatin1Char('\n'), QLatin1String("\n    "));
        // The first line gets its indent here, since the replacement covers only the lines after a
        // break. The last object gets no comma; with count 0 the output is just the two brackets.
        out += QLatin1String("    ") + object + (r + 1 < count ? QLatin1String(",\n") : QLatin1String("\n"));
    }
    out += QStringLiteral("]\n");
}

// The format is expected to have passed formatOption; anything but "json" and "csv" is written as
// aligned text. objectOf is called for JSON only and may be empty otherwise. For aligned text,
// rightAligned needs one value per title, and cellsOf is called twice per row and must give the
// same cells both times, or the widths will not fit.
void TableFormat::write(const QStringList& titles, size_t rowCount, const RowCells& cellsOf,
                        const std::vector<bool>& rightAligned, const QString& format, const RowObject& objectOf)
{
    const qsizetype columns = titles.size();
    if (format == QLatin1String("json")) {
        writeJson(rowCount, objectOf);
        return;
    }
    Chunks out;
    if (format == QLatin1String("csv")) {
        // The quoting of the CSV export; lines end in LF, as text on a terminal does.
        const CsvWriter::Options options;
        out += CsvWriter::line(titles, options) + QLatin1Char('\n');
        for (size_t r = 0; r < rowCount; ++r) {
            QStringList cells = cellsOf(r);
            // Short rows are filled up, so they have as many fields as the header.
            while (cells.size() < columns)
                cells.append(QString());
            out += CsvWriter::line(cells, options) + QLatin1Char('\n');
        }
        return;
    }
    // Aligned text needs every width first: the cells are made twice rather than kept.
    QList<qsizetype> widths;
    for (qsizetype c = 0; c < columns; ++c)
        widths.append(titles[c].size());
    for (size_t r = 0; r < rowCount; ++r) {
        const QStringList row = cellsOf(r);
        // value(c) gives an empty string past the end of a row, so short rows are fine; cells
        // beyond the titles are ignored.
        for (qsizetype c = 0; c < columns; ++c)
            widths[c] = std::max(widths[c], row.value(c).size());
    }
    // Caps each column, so that one long path does not push the others far to the right.
    for (qsizetype& w : widths)
        w = std::min<qsizetype>(w, 60);
    const auto line = [&](const QStringList& row) {
        QStringList padded;
        for (qsizetype c = 0; c < columns; ++c) {
            QString t = row.value(c);
            // The ellipsis takes one place of the width: a text of 70 characters in a column of 60
            // keeps 59 and gets the ellipsis as its 60th.
            if (t.size() > widths[c])
                t = t.left(widths[c] - 1) + QChar(0x2026);
            padded.append(rightAligned[size_t(c)] ? t.rightJustified(widths[c]) : t.leftJustified(widths[c]));
        }
        QString joined = padded.join(QLatin1String("  "));
        // Padding of the last columns would leave blanks at the end of the line.
        while (joined.endsWith(QLatin1Char(' ')))
            joined.chop(1);
        return joined + QLatin1Char('\n');
    };
    out += line(titles);
    for (size_t r = 0; r < rowCount; ++r)
        out += line(cellsOf(r));
}

// Wraps finished rows for the version above. The reference to rows is good for as long as it is
// needed, because the writing is over when this returns.
void TableFormat::write(const QStringList& titles, const std::vector<QStringList>& rows,
                        const std::vector<bool>& rightAligned, const QString& format, const RowObject& objectOf)
{
    write(titles, rows.size(), [&rows](size_t r) { return rows[r]; }, rightAligned, format, objectOf);
}

// A date that is not shown becomes JSON null rather than an empty text, so a reader can tell it
// apart.
QJsonValue TableFormat::isoDate(const OleDate& date)
{
    if (!date.isShown())
        return QJsonValue::Null;
    return date.toDateTime().toString(Qt::ISODate);
}

QJsonObject TableFormat::listObject(CListData& e)
{
    // Stands in for an entry without media info, so the object has the same keys either way and
    // the media values are the defaults. It must live as long as m, which may refer to it.
    const CMediaInfoData empty;
    const CMediaInfoData& m = e.mediaInfo ? *e.mediaInfo : empty;
    return QJsonObject{
        {QStringLiteral("fileName"), e.fileName},
        {QStringLiteral("directory"), e.effectiveDirectory()},
        {QStringLiteral("type"), e.type.text()},
        {QStringLiteral("durationMs"), qint64(m.duration)},
        {QStringLiteral("date"), isoDate(e.date)},
        {QStringLiteral("aspectRatio"), e.aspectRatioText()},
        {QStringLiteral("width"), m.width},
        {QStringLiteral("height"), m.height},
        {QStringLiteral("frameRate"), m.frameRate},
        {QStringLiteral("videoBitRate"), m.videoBitRate},
        {QStringLiteral("frameCount"), m.frameCount},
        {QStringLiteral("audioBitRate"), m.audioBitRate},
        {QStringLiteral("geoPoints"), qint64(e.geoData.count())},
        {QStringLiteral("fileSize"), qint64(m.fileSize)},
        {QStringLiteral("volumeSerial"), qint64(e.volumeSerial)},
    };
}

// Table and CSV show the texts of ListColumns, while JSON gets the raw values of listObject, such
// as the duration in milliseconds.
void TableFormat::writeListRows(const std::vector<CListData*>& rows, const QString& format)
{
    QStringList titles;
    std::vector<bool> right;
    for (int c = 0; c < ListColumns::Count; ++c) {
        titles.append(ListColumns::title(c));
        right.push_back(ListColumns::isRightAligned(c));
    }
    write(titles, rows.size(), [&rows](size_t r) {
        QStringList row;
        row.reserve(ListColumns::Count);
        for (int c = 0; c < ListColumns::Count; ++c)
            row.append(ListColumns::cellText(*rows[r], c));
        return row;
    }, right, format, [&rows](size_t r) { return listObject(*rows[r]); });
}

// Stores the format, "table" if none was given, and returns whether it is known. "text" is turned
// into "table" here, so later code has three names to deal with. On failure the message is already
// printed, and the commands only return 2.
bool TableFormat::formatOption(const CliArgs& args, QString* format)
{
    *format = args.option(QStringLiteral("format"), QStringLiteral("table"));
    if (*format == QLatin1String("text"))
        *format = QStringLiteral("table");
    if (*format == QLatin1String("table") || *format == QLatin1String("csv") || *format == QLatin1String("json"))
        return true;
    CliOutput::err(QStringLiteral("Unbekanntes Format „%1“ (table oder text, csv, json).").arg(*format));
    return false;
}

} // namespace zelkora
