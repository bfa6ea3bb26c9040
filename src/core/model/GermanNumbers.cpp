/*
 * Turns numbers into German text: decimal() swaps the point for a comma, size() picks a unit by
 * steps of 1024 and formats through it, and whole() and counted() handle integers.
 */
#include "GermanNumbers.h"

#include <cmath>
#include <cstdio>

namespace zelkora {

QString GermanNumbers::decimal(double v, int places)
{
    // The C library's formatting is exact like Qt's and several times faster; Qt's own is kept
    // for NaN and infinities, whose spelling differs between the two.
    char buffer[48];
    // Below 1e30 a value has at most 30 whole digits; a text that still overflows the buffer goes
    // to Qt instead.
    const int n = std::isfinite(v) && std::fabs(v) < 1e30 ? std::snprintf(buffer, sizeof buffer, "%0.*f", places, v) : -1;
    QString s = n > 0 && n < int(sizeof buffer) ? QString::fromLatin1(buffer, n) : QString::asprintf("%0.*f", places, v);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

QString GermanNumbers::size(int64_t n)
{
    constexpr int64_t K = 1024;
    if (n < K)
        return QStringLiteral("%1 Byte").arg(n);
    if (n < K * K)
        return decimal2(double(n) / K) + QStringLiteral(" KByte");
    if (n < K * K * K)
        return decimal2(double(n) / (K * K)) + QStringLiteral(" MByte");
    if (n < K * K * K * K)
        return decimal2(double(n) / (K * K * K)) + QStringLiteral(" GByte");
    return decimal2(double(n) / (K * K * K * K)) + QStringLiteral(" TByte");
}

QString GermanNumbers::whole(int64_t n)
{
    // Adding 1 before negating keeps the lowest int64_t from overflowing.
    const quint64 magnitude = n < 0 ? quint64(-(n + 1)) + 1 : quint64(n);
    QString digits = QString::number(magnitude);
    // Working from the right keeps the remaining positions valid: "1000000" becomes "1000.000",
    // then "1.000.000".
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char('.'));
    return n < 0 ? QLatin1Char('-') + digits : digits;
}

QString GermanNumbers::counted(int64_t n, const char* one, const char* many)
{
    return QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(n == 1 ? one : many));
}

} // namespace zelkora
