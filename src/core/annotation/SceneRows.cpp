/*
 * Converts scenes to rows of typed text and back, with an empty time text and -1 standing for each
 * other as "not set".
 */
#include "SceneRows.h"

#include "model/TimeHms.h"

#include <limits>

namespace zelkora {

QString SceneRows::timeText(int32_t seconds)
{
    // Widened before the multiplication, as the milliseconds of a large time do not fit 32 bits.
    return seconds == -1 ? QString() : TimeHms::format(int64_t(seconds) * 1000);
}

int32_t SceneRows::seconds(const QString& text)
{
    if (text.isEmpty())
        return -1;
    const int64_t s = TimeHms::parse(text) / 1000;
    // Times beyond 32 bits are held at the limit instead of wrapping.
    return int32_t(std::clamp<int64_t>(s, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

QList<SceneRows::Row> SceneRows::toRows(const CArraySzene& scenes)
{
    QList<Row> rows;
    for (const CSzene& s : scenes)
        rows.append({timeText(s.begin), timeText(s.end), s.description});
    return rows;
}

CArraySzene SceneRows::fromRows(const QList<Row>& rows)
{
    CArraySzene scenes;
    // value() gives an empty text for a missing cell, so a short row yields unset times instead of
    // an invalid access.
    for (const Row& r : rows)
        scenes.push_back({seconds(r.value(0)), seconds(r.value(1)), r.value(2)});
    scenes.sortByBegin();
    return scenes;
}

} // namespace zelkora
