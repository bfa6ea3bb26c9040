/*
 * Converts between QDateTime, the stored day number with its status, and text. parse() ends in
 * fromDateTime(), and listText() starts from toDateTime(), so both directions share one epoch and
 * one rule for days before it. Failures travel as the Invalid status or an invalid QDateTime, and
 * listText() turns them into an empty text.
 */
#include "OleDate.h"

#include "archive/ArchiveReader.h"
#include "archive/ArchiveWriter.h"
#include <QRegularExpression>
#include <cmath>
#include <cstdio>

namespace zelkora {

namespace {

const QDate kEpoch(1899, 12, 30);
constexpr qint64 kMsPerDay = 86400000;

} // namespace

OleDate OleDate::fromDateTime(const QDateTime& dt)
{
    if (!dt.isValid())
        return {0.0, Invalid};
    const qint64 days = kEpoch.daysTo(dt.date());
    const double fraction = dt.time().msecsSinceStartOfDay() / double(kMsPerDay);
    // Before the epoch the day counts down but the time of day still adds in absolute terms.
    const double value = days >= 0 ? days + fraction : days - fraction;
    return {value, Valid};
}

QDateTime OleDate::toDateTime() const
{
    // The limit of three million days, over 8000 years either way, also rejects damaged values
    // before they are converted to integers.
    if (status != Valid || !std::isfinite(value) || std::fabs(value) > 3.0e6)
        return {};
    const double whole = std::trunc(value);
    // The absolute value makes the fraction run forward on negative days too: -1.25 leaves 0.25,
    // which is 21600000 ms or 06:00.
    qint64 ms = std::llround(std::fabs(value - whole) * kMsPerDay);
    qint64 days = qint64(whole);
    if (ms >= kMsPerDay) {
        ms -= kMsPerDay;
        days += value < 0 ? -1 : 1;
    }
    return QDateTime(kEpoch.addDays(days), QTime::fromMSecsSinceStartOfDay(int(ms)));
}

QString OleDate::listText() const
{
    if (!isShown())
        return {};
    QDateTime dt = toDateTime();
    if (!dt.isValid())
        return {};
    // Round to the whole second, as the time of day is shown without milliseconds.
    const int ms = dt.time().msec();
    // Day and time are read only after this step because rounding can carry: 31.12. 23:59:59.600
    // becomes 00.00.00 on 1 January.
    dt = dt.addMSecs(ms >= 500 ? 1000 - ms : -ms);
    const QDate d = dt.date();
    const QTime t = dt.time();
    char buffer[48];
    const int n = std::snprintf(buffer, sizeof buffer, "%02d.%02d.%04d %02d.%02d.%02d", d.day(), d.month(), d.year(),
                                t.hour(), t.minute(), t.second());
    return QString::fromLatin1(buffer, n);
}

void OleDate::write(ArchiveWriter& ar) const
{
    ar.writeInt32(status);
    ar.writeDouble(value);
}

OleDate OleDate::read(ArchiveReader& ar)
{
    OleDate d;
    // A status number outside the enum is kept as read and counts as not valid in isShown() and
    // toDateTime().
    d.status = ar.readInt32();
    d.value = ar.readDouble();
    return d;
}

OleDate OleDate::parse(const QString& text)
{
    // The time may use dots as well as colons, so a text made by listText() can be read back.
    static const QRegularExpression german(
        QStringLiteral(R"(^\s*(\d{1,2})\.(\d{1,2})\.(\d{2}|\d{4})(?:\s+(\d{1,2})[:.](\d{1,2})(?:[:.](\d{1,2}))?)?\s*$)"));
    static const QRegularExpression iso(
        QStringLiteral(R"(^\s*(\d{4})-(\d{1,2})-(\d{1,2})(?:[ T](\d{1,2}):(\d{1,2})(?::(\d{1,2}))?)?\s*$)"));

    int year = 0, month = 0, day = 0;
    QRegularExpressionMatch m = german.match(text);
    if (m.hasMatch()) {
        day = m.captured(1).toInt();
        month = m.captured(2).toInt();
        year = m.captured(3).toInt();
        if (m.captured(3).size() == 2)
            year += year < 30 ? 2000 : 1900;
    } else {
        m = iso.match(text);
        if (!m.hasMatch())
            return {0.0, Invalid};
        year = m.captured(1).toInt();
        month = m.captured(2).toInt();
        day = m.captured(3).toInt();
    }
    const QDate date(year, month, day);
    if (!date.isValid())
        return {0.0, Invalid};
    // Both patterns hold hour, minute and second in groups 4 to 6. A group that did not take part
    // is empty and converts to 0, so a date alone means midnight.
    const int h = m.captured(4).toInt();
    const int min = m.captured(5).toInt();
    const int s = m.captured(6).toInt();
    if (!QTime::isValid(h, min, s, 0))
        return {0.0, Invalid};
    return fromDateTime(QDateTime(date, QTime(h, min, s)));
}

} // namespace zelkora
