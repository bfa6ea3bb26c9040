/*
 * Replaces text without regard to case by searching in upper-cased copies and cutting the result
 * from the original value, so the text between matches keeps its case.
 */
#include "ReplaceText.h"

#include "search/CArraySuchfeld.h"

namespace zelkora {

QString ReplaceText::escapeLineBreaks(const QString& text)
{
    QString out = text;
    // CR LF goes first: the later passes would otherwise turn one break into two backslash-n.
    out.replace(QLatin1String("\r\n"), QLatin1String("\\n"));
    out.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    out.replace(QLatin1Char('\r'), QLatin1String("\\n"));
    return out;
}

QString ReplaceText::unescapeLineBreaks(const QString& text)
{
    QString out = text;
    return out.replace(QLatin1String("\\n"), QLatin1String("\r\n"));
}

QString ReplaceText::apply(const QString& value, const QString& oldText, const QString& newText)
{
    const QString from = unescapeLineBreaks(oldText);
    const QString to = unescapeLineBreaks(newText);
    if (QString::compare(value, from, Qt::CaseInsensitive) == 0)
        return to;
    if (from.isEmpty())
        return value;
    // Upper-cased character by character, so that positions in the upper-cased text are the
    // positions in the value (ß stays one character).
    const QString upperValue = CArraySuchfeld::upper(value);
    const QString upperFrom = CArraySuchfeld::upper(from);
    QString result;
    qsizetype done = 0;
    // With "a-B-b", "b" and "x" the matches at 2 and 4 give "a-x-x"; the search goes on behind
    // each match in the old value, so inserted text is not matched again.
    for (qsizetype at = upperValue.indexOf(upperFrom); at >= 0; at = upperValue.indexOf(upperFrom, done)) {
        result += QStringView(value).mid(done, at - done);
        result += to;
        done = at + from.size();
    }
    // The searched text is not empty here, so a match leaves done above 0.
    if (done == 0)
        return value;
    result += QStringView(value).mid(done);
    return result;
}

} // namespace zelkora
