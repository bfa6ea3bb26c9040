/*
 * Turns a file-type row into one settings string and back. Both directions must keep the same
 * field order, which differs from the order of the struct's members.
 */
#include "CFileTypenData.h"

#include <QStringList>

namespace zelkora {

namespace {

QString flag(bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); }
// A stored flag: any non-zero number counts as set, as a plain decimal conversion would.
bool isSet(const QString& s) { return s.trimmed().toInt() != 0; }

} // namespace

QString CFileTypenData::toSetting() const
{
    return QStringList{flag(active), flag(separator), extensions.toUpper(), menuText.toUpper(),
                       tooltip, flag(selected)}
        .join(QLatin1Char('|'));
}

CFileTypenData CFileTypenData::fromSetting(const QString& value)
{
    CFileTypenData row;
    const QStringList f = value.split(QLatin1Char('|'));
    // Each field is taken only if present, so a short value leaves the later members at their
    // defaults. A flag that is present but empty reads as 0 and is cleared, even where the default
    // is true.
    if (f.size() > 0)
        row.active = isSet(f[0]);
    if (f.size() > 1)
        row.separator = isSet(f[1]);
    if (f.size() > 2)
        row.extensions = f[2].toUpper();
    if (f.size() > 3)
        row.menuText = f[3].toUpper();
    if (f.size() > 4)
        row.tooltip = f[4];
    if (f.size() > 5)
        row.selected = isSet(f[5]);
    return row;
}

} // namespace zelkora
