#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>
#include <vector>

namespace zelkora {

class CListData;

// The catalogue list as a CSV text: the cell texts as the list shows them, in the columns'
// display order, UTF-16LE without byte order mark, CR LF line ends and one closing zero
// character.
class CsvWriter
{
public:
    struct Options
    {
        QChar enclose = QLatin1Char('"'); // null: none
        QChar separator = QLatin1Char(';'); // null: none
        bool heading = true;
    };

    // The first character of the trimmed text; null when nothing is left.
    static QChar enclosingFromText(const QString& text);
    // "Semikolon (;)", "Tabulator", "Komma (,)", or the first character of a typed text.
    static QChar separatorFromText(const QString& text);
    static const QStringList& separatorChoices();

    // One line without its line end.
    static QString line(const QStringList& cells, const Options& options);
    // Heading (if chosen) and up to rowLimit rows (-1: all), each line ending in CR LF.
    static QString text(const std::vector<CListData*>& rows, const std::vector<int>& columnOrder,
                        const Options& options, int rowLimit = -1);
    // The file's bytes: the text in UTF-16LE and the closing zero character.
    static QByteArray fileBytes(const QString& text);
    // Writes the file whole or not at all; *error in German says why it could not be.
    static bool writeFile(const QString& path, const std::vector<CListData*>& rows,
                          const std::vector<int>& columnOrder, const Options& options, QString* error);
    // 0, 1, ..., 12.
    static std::vector<int> defaultColumnOrder();
};

} // namespace zelkora
