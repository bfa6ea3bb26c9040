#include "FolderWalker.h"

#include "extras/CFileTypenDataArray.h"
#include "model/CListData.h"

#include <QDir>
#include <QFileInfo>

namespace zelkora {

namespace {

// Names sorted ignoring case, as the file managers and the listing of Windows volumes show them.
QFileInfoList listing(const QString& folder)
{
    return QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System
                                          | QDir::NoDotAndDotDot,
                                      QDir::Name | QDir::IgnoreCase);
}

QString withSlash(const QString& folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

} // namespace

int FolderWalker::isDvdFolder(const QString& folder)
{
    const QDir dir(folder);
    if (!dir.exists() || !dir.isReadable())
        return -1;
    int bup = 0;
    int ifo = 0;
    for (const QFileInfo& info : listing(folder)) {
        if (info.isDir())
            return -1;
        const QString suffix = info.suffix();
        if (suffix.compare(QLatin1String("BUP"), Qt::CaseInsensitive) == 0)
            ++bup;
        else if (suffix.compare(QLatin1String("IFO"), Qt::CaseInsensitive) == 0)
            ++ifo;
    }
    return bup == ifo ? bup - 1 : -1;
}

void FolderWalker::walk(const QString& folder, const Found& found,
                        const std::function<bool()>& cancelled)
{
    m_lastDvdFolder.clear();
    m_visited.clear();
    walkFolder(withSlash(QDir::cleanPath(QFileInfo(folder).absoluteFilePath())), found, cancelled);
}

void FolderWalker::walkFolder(const QString& folder, const Found& found,
                              const std::function<bool()>& cancelled)
{
    // A link back up the tree would otherwise be walked for ever.
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (canonical.isEmpty() || m_visited.contains(canonical))
        return;
    m_visited.insert(canonical);

    const bool dvdAccepted = m_types.isAcceptedType(QStringLiteral("DVD"));
    for (const QFileInfo& info : listing(folder)) {
        if (cancelled && cancelled())
            return;
        if (info.isDir()) {
            walkFolder(withSlash(info.absoluteFilePath()), found, cancelled);
            continue;
        }
        if (folder.compare(m_lastDvdFolder, Qt::CaseInsensitive) == 0)
            continue;
        if (dvdAccepted && isDvdFolder(folder) > 0) {
            m_lastDvdFolder = folder;
            found(folder, true);
            continue;
        }
        m_lastDvdFolder.clear();
        if (m_types.isAcceptedType(CListData::typeForFileName(info.fileName())))
            found(info.absoluteFilePath(), false);
    }
}

} // namespace zelkora
