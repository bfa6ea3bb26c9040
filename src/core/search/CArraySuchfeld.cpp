/*
 * Turns typed search text into alternatives and tests texts against them. Terms are upper-cased at
 * parsing and the caller upper-cases the text with the same functions, so the comparison itself
 * needs no case folding.
 */
#include "CArraySuchfeld.h"

namespace zelkora {

void CArraySuchfeld::upperInto(QString& buffer, QStringView text)
{
    buffer.resize(text.size());
    QChar* out = buffer.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        out[i] = c.unicode() < 0x80 ? QChar(c.unicode() >= 'a' && c.unicode() <= 'z' ? c.unicode() - 32 : c.unicode())
                                    : c.toUpper();
    }
}

QString CArraySuchfeld::upper(QStringView text)
{
    QString s;
    upperInto(s, text);
    return s;
}

CArraySuchfeld CArraySuchfeld::parse(const QString& text)
{
    CArraySuchfeld criterion;
    // "a;b+c" gives two alternatives: the term A, and the pair B and C. A lone "+" leaves both
    // fields empty, which matches every text.
    for (const QString& piece : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        Suchfeld field;
        if (!piece.contains(QLatin1Char('+'))) {
            field.term = upper(piece);
        } else {
            for (const QString& part : piece.split(QLatin1Char('+'), Qt::SkipEmptyParts))
                field.allTerms.append(upper(part));
        }
        criterion.push_back(std::move(field));
    }
    return criterion;
}

bool CArraySuchfeld::matches(QStringView upperText) const
{
    for (const Suchfeld& f : *this) {
        if (f.matches(upperText))
            return true;
    }
    return false;
}

} // namespace zelkora
