#include "TimeHms.h"

#include <QStringList>
#include <cstdint>

namespace zelkora {

QString TimeHms::format(int64_t ms)
{
    const int64_t s = ms / 1000;
    // A negative play time never comes from a real file; show it as zero rather than "-1:-5:..".
    if (s <= 0)
        return QStringLiteral("00:00:00");
    return QString::asprintf("%02d:%02d:%02d", int((s / 3600) % 24), int((s / 60) % 60),
                             int(s % 60));
}

int64_t TimeHms::parse(const QString& text)
{
    int64_t value = 0;
    for (const QString& piece : text.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        int i = 0;
        while (i < piece.size() && piece.at(i).isSpace())
            ++i;
        bool negative = false;
        if (i < piece.size() && (piece.at(i) == QLatin1Char('-') || piece.at(i) == QLatin1Char('+')))
            negative = piece.at(i++) == QLatin1Char('-');
        int64_t n = 0;
        while (i < piece.size() && piece.at(i) >= QLatin1Char('0') && piece.at(i) <= QLatin1Char('9')
               && n < 100000000)
            n = n * 10 + (piece.at(i++).unicode() - '0');
        value = value * 60 + (negative ? -n : n);
        if (value > INT64_MAX / 60000 || value < INT64_MIN / 60000)
            break;
    }
    return value * 1000;
}

} // namespace zelkora
