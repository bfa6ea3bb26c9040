/*
 * Turns catalogue rows into delimited text and stores it: text() gathers each row's cells in the
 * given column order, line() encloses and joins them, fileBytes() encodes the result and
 * writeFile() puts it on disk. The two functions that read a character from a text supply the
 * options, where a null character switches the enclosing or the separator off.
 */
#include "CsvWriter.h"

#include "persistence/AtomicFile.h"
#include "catalog/ListColumns.h"

#include <QtEndian>

namespace zelkora {

QChar CsvWriter::enclosingFromText(const QString& text)
{
    const QString t = text.trimmed();
    return t.isEmpty() ? QChar() : t.at(0);
}

const QStringList& CsvWriter::separatorChoices()
{
    static const QStringList choices{QStringLiteral("Semikolon (;)"), QStringLiteral("Tabulator"),
                                     QStringLiteral("Komma (,)")};
    return choices;
}

QChar CsvWriter::separatorFromText(const QString& text)
{
    const QStringList& choices = separatorChoices();
    // Compared by position: the order of these tests must match the list in separatorChoices().
    if (text == choices[0])
        return QLatin1Char(';');
    if (text == choices[1])
        return QLatin1Char('\t');
    if (text == choices[2])
        return QLatin1Char(',');
    // Not trimmed, unlike the enclosing character, so a typed blank counts as a separator.
    return text.isEmpty() ? QChar() : text.at(0);
}

QString CsvWriter::line(const QStringList& cells, const Options& options)
{
    const bool enclosed = !options.enclose.isNull();
    // Room for two enclosing characters and a separator per cell; doubled characters can still
    // make the text grow past it.
    qsizetype size = cells.size() * 3;
    for (const QString& cell : cells)
        size += cell.size();
    QString out;
    out.reserve(size);
    for (qsizetype i = 0; i < cells.size(); ++i) {
        const QString& cell = cells[i];
        if (!enclosed) {
            out += cell;
        } else {
            out += options.enclose;
            // The enclosing character inside a cell is doubled.
            for (qsizetype from = 0;;) {
                const qsizetype at = cell.indexOf(options.enclose, from);
                if (at < 0) {
                    out += QStringView(cell).mid(from);
                    break;
                }
                // Copies up to and including the character found, then adds it once more: with "
                // as the enclosing character, a"b becomes "a""b".
                out += QStringView(cell).mid(from, at + 1 - from);
                out += options.enclose;
                from = at + 1;
            }
            out += options.enclose;
        }
        if (i + 1 < cells.size() && !options.separator.isNull())
            out += options.separator;
    }
    return out;
}

QString CsvWriter::text(const std::vector<CListData*>& rows, const std::vector<int>& columnOrder,
                        const Options& options, int rowLimit)
{
    const QString crlf = QStringLiteral("\r\n");
    QString out;
    if (options.heading) {
        QStringList headings;
        for (int c : columnOrder)
            headings.append(ListColumns::title(c).left(255));
        out += line(headings, options) + crlf;
    }
    // A limit of 0 leaves just the heading, if chosen; one beyond the end is cut to the number of
    // rows, so 20 with 5 rows gives 5.
    const size_t count = rowLimit < 0 ? rows.size() : std::min(rows.size(), size_t(rowLimit));
    for (size_t r = 0; r < count; ++r) {
        QStringList cells;
        for (int c : columnOrder)
            cells.append(ListColumns::cellText(*rows[r], c));
        out += line(cells, options) + crlf;
    }
    return out;
}

QByteArray CsvWriter::fileBytes(const QString& text)
{
    // One unit more than the text, filled with zeros: the loop leaves the last two bytes alone,
    // and they are the closing zero character. "ab" gives 61 00 62 00 00 00.
    QByteArray bytes((text.size() + 1) * 2, '\0');
    for (qsizetype i = 0; i < text.size(); ++i)
        qToLittleEndian<uint16_t>(text.at(i).unicode(), bytes.data() + 2 * i);
    return bytes;
}

bool CsvWriter::writeFile(const QString& path, const std::vector<CListData*>& rows,
                          const std::vector<int>& columnOrder, const Options& options, QString* error)
{
    const QByteArray bytes = fileBytes(text(rows, columnOrder, options));
    AtomicFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = QStringLiteral("Datei kann nicht angelegt werden.\n") + file.errorText();
        return false;
    }
    // The commit is tried only after every byte was accepted; a short write skips it and ends in
    // the error below.
    if (file.write(bytes) == bytes.size() && file.commit())
        return true;
    if (error)
        *error = QStringLiteral("Die Datei kann nicht vollständig geschrieben werden; eine vorhandene "
                                "Datei gleichen Namens bleibt unverändert.\n")
                 + file.errorText();
    return false;
}

std::vector<int> CsvWriter::defaultColumnOrder()
{
    std::vector<int> order;
    for (int c = 0; c < ListColumns::Count; ++c)
        order.push_back(c);
    return order;
}

} // namespace zelkora
