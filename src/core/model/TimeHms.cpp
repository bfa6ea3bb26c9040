#include "TimeHms.h"

#include "DecimalText.h"

#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace zelkora {

QString TimeHms::clock(int64_t seconds)
{
    if (seconds < 0)
        return {};
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600)
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString TimeHms::format(int64_t ms)
{
    const int64_t s = ms / 1000;
    // A negative play time never comes from a real file; show it as zero rather than "-1:-5:..".
    if (s <= 0)
        return QStringLiteral("00:00:00");
    char buffer[16];
    const int n = std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", int((s / 3600) % 24), int((s / 60) % 60),
                                int(s % 60));
    return QString::fromLatin1(buffer, n);
}

int64_t TimeHms::parse(const QString& text)
{
    int64_t value = 0;
    for (const QString& piece : text.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        // Bounded so that value * 60 * 1000 cannot overflow, whatever was typed.
        const int64_t n = std::clamp<int64_t>(DecimalText::leadingInteger(piece), -100000000, 100000000);
        value = value * 60 + n;
        if (value > INT64_MAX / 60000 || value < INT64_MIN / 60000)
            break;
    }
    return value * 1000;
}

} // namespace zelkora
