/*
 * Sorts a list of paths into folders to walk, files to add and a project to open. process takes
 * the items in order and reports accepted paths through the add callback. It stops at the first
 * project file or when cancelled.
 */
#include "FileDropList.h"

#include "extras/CFileTypenDataArray.h"
#include "media/FolderWalker.h"
#include "model/CListData.h"

#include <QFileInfo>

namespace zelkora {

bool FileDropList::isProjectFile(const QString& path)
{
    return path.endsWith(QLatin1String(".zkat"), Qt::CaseInsensitive);
}

FileDropList::Result FileDropList::process(const QStringList& items, const CFileTypenDataArray& types,
                                           const Add& add, const std::function<bool()>& cancelled)
{
    Result result;
    // Wraps add, so that files found by the walker and files named directly land in the same
    // count.
    const auto counted = [&](const QString& path, bool isDvd) {
        add(path, isDvd);
        ++result.added;
    };
    FolderWalker walker(types);
    for (const QString& item : items) {
        if (cancelled && cancelled())
            break;
        const QFileInfo info(item);
        if (isProjectFile(item)) {
            result.projectToOpen = info.absoluteFilePath();
            // The project ends the run: later items are ignored, while files already passed to add
            // stay counted.
            break;
        }
        // A lone file is added whatever its type; among several items only accepted types get
        // through.
        if (info.isDir())
            walker.walk(item, counted, cancelled);
        else if (items.size() == 1 || types.isAcceptedType(CListData::typeForFileName(info.fileName())))
            counted(info.absoluteFilePath(), false);
    }
    return result;
}

} // namespace zelkora
