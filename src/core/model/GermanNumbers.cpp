#include "GermanNumbers.h"

namespace zelkora {

QString GermanNumbers::decimal2(double v)
{
    QString s = QString::asprintf("%0.2f", v);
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

} // namespace zelkora
