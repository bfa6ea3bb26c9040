#pragma once

#include <QString>

namespace zelkora {

// One row of the file-type table: a menu item the user ticks to accept its extensions.
struct CFileTypenData
{
    bool active = true;
    QString menuText;   // upper case; also the extension when extensions is empty
    QString extensions; // upper case, without dots, separated by ";"
    QString tooltip;
    bool separator = false;
    bool selected = false;
    int commandId = 0;  // menu command while the menu exists; not stored

    // "active|separator|extensions|menuText|tooltip|selected"
    QString toSetting() const;
    // Fields missing from the value keep their defaults.
    static CFileTypenData fromSetting(const QString& value);

    friend bool operator==(const CFileTypenData&, const CFileTypenData&) = default;
};

} // namespace zelkora
