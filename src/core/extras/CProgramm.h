#pragma once

#include <QString>
#include <QStringList>

namespace zelkora {

// A program of the "Programme" menu: its file, the fixed parameters it is started with, its
// working folder, and the menu text and tooltip it shows.
struct CProgramm
{
    QString programPath;
    QString parameters;
    QString workingFolder; // empty: the program's own folder is not changed
    QString menuText;
    int commandId = 0;
    QString tooltip;

    // The file name with its extension: the menu text of a program added without one.
    static QString fileNameOf(const QString& path);
    // The parameters as separate arguments: split at blanks, with double quotes grouping (and
    // no shell in between, so nothing in them runs another command).
    QStringList arguments() const;
};

} // namespace zelkora
