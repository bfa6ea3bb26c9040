#pragma once

#include "model/CArraySzene.h"

#include <QList>
#include <QStringList>

namespace zelkora {

// The scene editor's rows (begin, end and description as typed) and the scenes they stand for.
class SceneRows
{
public:
    using Row = QStringList; // {begin, end, description}

    // "hh:mm:ss" for a set time, "" for -1.
    static QString timeText(int32_t seconds);
    // "" → -1 (not set); anything else through the time parser, in whole seconds.
    static int32_t seconds(const QString& text);

    static QList<Row> toRows(const CArraySzene& scenes);
    // Sorted by begin, as the entry keeps them.
    static CArraySzene fromRows(const QList<Row>& rows);
};

} // namespace zelkora
