/*
 * Sorts a list of paths into files to add, a project to open and notes for the user. The process
 * function takes the items in order: loose files are checked here, folders go to one walker shared
 * by the whole run, and both report through the same counting callback. The walker's notes and
 * counts join the result only at the end. The text functions turn such counts into German
 * sentences.
 */
#include "FileDropList.h"

#include "model/GermanNumbers.h"

#include "platform/LocalPath.h"
#include "extras/CFileTypenDataArray.h"
#include "media/FolderWalker.h"
#include "model/CListData.h"

#include <QDir>

namespace zelkora {

bool FileDropList::isProjectFile(const QString& path)
{
    return path.endsWith(QLatin1String(".zkat"), Qt::CaseInsensitive);
}

FileDropList::Result FileDropList::process(const QStringList& items, const CFileTypenDataArray& types,
                                           const Add& add, const std::function<bool()>& cancelled)
{
    Result result;
    const auto counted = [&](const QString& path, bool isDvd) {
        add(path, isDvd);
        ++result.added;
    };
    FolderWalker walker(types);
    for (const QString& item : items) {
        if (cancelled && cancelled())
            break;
        const QString absolute = QDir::isAbsolutePath(item) ? QDir::cleanPath(item)
                                                           : QDir::cleanPath(QDir::currentPath() + QLatin1Char('/') + item);
        // Tested before existence, so a missing project file still ends the list; items before it
        // have been handled by then.
        if (isProjectFile(item)) {
            result.projectToOpen = absolute;
            break;
        }
        if (!LocalPath::exists(absolute)) {
            result.problems.append(QStringLiteral("„%1“ gibt es nicht.").arg(QDir::toNativeSeparators(absolute)));
            continue;
        }
        if (LocalPath::isDir(absolute)) {
            walker.walk(absolute, counted, cancelled);
        } else if (!LocalPath::isFile(absolute)) {
            walker.noteNotAFile(absolute);
        } else if (items.size() == 1 || types.isAcceptedType(CListData::typeForFileName(absolute.mid(absolute.lastIndexOf(QLatin1Char('/')) + 1)))) {
            // A lone item gets here whatever its type. A read error only adds a note: the file is
            // still added.
            if (const int error = LocalPath::readError(absolute))
                walker.noteUnreadable(absolute, error);
            counted(absolute, false);
        } else {
            ++result.leftOutByType;
            const QString type = CListData::typeForFileName(absolute.mid(absolute.lastIndexOf(QLatin1Char('/')) + 1)).toUpper();
            // A file with an empty type raises the count but names no type.
            if (!type.isEmpty() && !result.leftOutTypes.contains(type))
                result.leftOutTypes << type;
        }
    }
    result.problems += walker.problems();
    result.leftOutByType += walker.leftOutByType();
    result.leftOutDvds += walker.leftOutDvds();
    // Loose files may have named the same types already: AVI from the list and AVI from a folder
    // give one AVI.
    for (const QString& type : walker.leftOutTypes()) {
        if (!result.leftOutTypes.contains(type))
            result.leftOutTypes << type;
    }
    return result;
}

QString FileDropList::leftOutText(int count, const QString& where)
{
    return QStringLiteral("%1 ausgelassen, weil ihr Typ nicht angehakt ist (%2).")
        .arg(GermanNumbers::counted(count, "Datei wurde", "Dateien wurden"), where);
}

QString FileDropList::leftOutDvdText(int count)
{
    return QStringLiteral("%1 ausgelassen (Typ DVD nicht angehakt).")
        .arg(GermanNumbers::counted(count, "DVD-Ordner wurde", "DVD-Ordner wurden"));
}

QString FileDropList::alreadyKnownText(int count)
{
    // The verb changes with the number too, hence two whole sentences; 0 takes the plural.
    return count == 1 ? QStringLiteral("1 Datei ist schon im Katalog und wurde nicht noch einmal aufgenommen.")
                      : QStringLiteral("%1 Dateien sind schon im Katalog und wurden nicht noch einmal aufgenommen.")
                            .arg(count);
}

} // namespace zelkora
