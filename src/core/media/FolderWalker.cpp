#include "FolderWalker.h"

#include "platform/LocalPath.h"
#include "platform/SystemError.h"
#include "extras/CFileTypenDataArray.h"
#include "model/CListData.h"

#include <QDir>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace zelkora {

namespace {

using Item = LocalPath::Entry;

// The folder's entries (links followed), as the file managers and the listing of Windows
// volumes show them.
std::vector<Item> listing(const QString& folder, int* error = nullptr)
{
    return LocalPath::list(folder, true, error);
}

QString suffixOf(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot + 1);
}

// Title sets besides the menu set of a listed folder (see isDvdFolder).
int titleSets(const std::vector<Item>& items)
{
    int bup = 0;
    int ifo = 0;
    for (const Item& item : items) {
        if (item.isDir)
            return -1;
        const QString suffix = suffixOf(item.name);
        if (suffix.compare(QLatin1String("BUP"), Qt::CaseInsensitive) == 0)
            ++bup;
        else if (suffix.compare(QLatin1String("IFO"), Qt::CaseInsensitive) == 0)
            ++ifo;
    }
    return bup == ifo ? bup - 1 : -1;
}

} // namespace

int FolderWalker::isDvdFolder(const QString& folder)
{
    int error = 0;
    const std::vector<Item> items = listing(folder, &error);
    return error ? -1 : titleSets(items);
}

void FolderWalker::walk(const QString& folder, const Found& found, const std::function<bool()>& cancelled)
{
    m_visited.clear();
    const QString absolute = QDir::isAbsolutePath(folder) ? folder : QDir::currentPath() + QLatin1Char('/') + folder;
    walkFolder(LocalPath::withSlash(QDir::cleanPath(absolute)), found, cancelled);
}

void FolderWalker::noteUnreadable(const QString& path, int error)
{
    m_problems.append(QStringLiteral("„%1“ kann nicht gelesen werden: %2 Der Eintrag bleibt ohne "
                                     "technische Eigenschaften.")
                          .arg(QDir::toNativeSeparators(path), SystemError::text(error)));
}

void FolderWalker::noteNotAFile(const QString& path)
{
    m_problems.append(QStringLiteral("„%1“ ist keine gewöhnliche Datei (ein Gerät, eine Pipe oder ein Socket) und "
                                     "wurde ausgelassen.")
                          .arg(QDir::toNativeSeparators(path)));
}

void FolderWalker::noteUnreadableFolder(const QString& folder, int error)
{
    m_problems.append(QStringLiteral("Der Ordner „%1“ kann nicht gelesen werden: %2")
                          .arg(QDir::toNativeSeparators(folder), SystemError::text(error)));
}

void FolderWalker::walkFolder(const QString& folder, const Found& found,
                              const std::function<bool()>& cancelled)
{
    // A link back up the tree would otherwise be walked for ever.
    char resolved[PATH_MAX];
    if (!::realpath(LocalPath::encode(folder).constData(), resolved)) {
        noteUnreadableFolder(folder, errno);
        return;
    }
    const QString canonical = LocalPath::decode(resolved);
    if (m_visited.contains(canonical))
        return;
    m_visited.insert(canonical);

    int error = 0;
    const std::vector<Item> items = listing(folder, &error);
    if (error) {
        noteUnreadableFolder(folder, error);
        return;
    }
    // A DVD folder (it has no sub-folders) is one item; the folder is judged once, not per file.
    // With the type DVD not ticked it is left out whole: its IFO, BUP and VOB files are no videos
    // of their own.
    if (titleSets(items) > 0) {
        if (m_types.isAcceptedType(QStringLiteral("DVD"))) {
            found(folder, true);
        } else {
            ++m_leftOutDvds;
            if (!m_leftOutTypes.contains(QStringLiteral("DVD")))
                m_leftOutTypes << QStringLiteral("DVD");
        }
        return;
    }
    for (const Item& item : items) {
        if (cancelled && cancelled())
            return;
        const QString path = folder + item.name;
        if (item.isDir) {
            walkFolder(LocalPath::withSlash(path), found, cancelled);
            continue;
        }
        // Lock files of programs that have a file open (ours beside a project, office ones) are
        // no files of the collection: not even left out.
        if (item.name.startsWith(QLatin1String(".~lock.")) && item.name.endsWith(QLatin1Char('#')))
            continue;
        if (const QString type = CListData::typeForFileName(item.name); !m_types.isAcceptedType(type)) {
            ++m_leftOutByType;
            if (!type.isEmpty() && !m_leftOutTypes.contains(type.toUpper()))
                m_leftOutTypes << type.toUpper();
            continue;
        }
        if (!item.isFile) {
            noteNotAFile(path);
            continue;
        }
        if (const int readError = LocalPath::readError(path))
            noteUnreadable(path, readError);
        found(path, false);
    }
}

} // namespace zelkora
