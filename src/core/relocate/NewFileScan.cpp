/*
 * Looks into the folders that hold the document's entries and reports the videos there that no
 * entry names. The constructor fixes the list of folders, with the reason for each one that cannot
 * be read. run() fills its own copy of that list, and the function it gives to context.apply()
 * compares the finds with the document and replaces m_folders, so the results are there once that
 * function has run.
 */
#include "NewFileScan.h"

#include "jobs/JobContext.h"
#include "media/FolderWalker.h"
#include "model/CListData.h"
#include "model/CZelkoraDoc.h"
#include "model/KnownEntries.h"
#include "platform/LocalPath.h"

#include <QDir>
#include <QFileInfo>
#include <map>

namespace zelkora {


NewFileScan::NewFileScan(CZelkoraDoc& doc, CFileTypenDataArray types) : m_doc(doc), m_types(std::move(types))
{
    // Keyed by path: entries that share a folder give one record, and the list comes out in path
    // order.
    std::map<QString, QString> folders; // path, why it cannot be read
    for (const auto& e : doc.allEntries) {
        QString folder = LocalPath::withSlash(QDir::cleanPath(e->effectiveDirectory()));
        // cleanPath() has to drop the closing slash first, or path() would give the DVD folder
        // itself: "/v/Film/" becomes "/v/".
        if (e->fileName.isEmpty()) // a DVD folder: the folder that holds it
            folder = LocalPath::withSlash(QFileInfo(QDir::cleanPath(folder)).path());
        if (folders.count(folder))
            continue;
        QString why;
        // The volume is asked first, because a folder on an unmounted volume would fail isDir()
        // too and be reported as gone.
        if (e->volumeSerial != 0 && doc.rootForSerial(e->volumeSerial).isEmpty())
            why = QStringLiteral("der Datenträger ist nicht eingehängt");
        else if (!QFileInfo(folder).isDir())
            why = QStringLiteral("den Ordner gibt es nicht mehr");
        folders.emplace(folder, why);
    }
    for (const auto& [path, why] : folders)
        m_folders.push_back({path, why, {}});
}

QString NewFileScan::title() const { return QStringLiteral("Neue Dateien werden gesucht ..."); }

int NewFileScan::newCount() const
{
    int n = 0;
    for (const Folder& f : m_folders)
        n += int(f.found.size());
    return n;
}

void NewFileScan::run(JobContext& context)
{
    // Work goes on in a copy, so a cancelled run leaves m_folders as the constructor made it.
    std::vector<Folder> folders = m_folders;
    const bool dvds = m_types.isAcceptedType(QStringLiteral("DVD"));
    for (size_t i = 0; i < folders.size() && !context.cancelled(); ++i) {
        Folder& folder = folders[i];
        context.progress(int(i + 1), int(folders.size()), folder.path);
        if (!folder.unreachable.isEmpty())
            continue;
        // The folder itself, not its sub-folders; links are not followed. Names are taken byte
        // for byte, so that names that are not UTF-8 (old disks, cameras) are found too.
        for (const LocalPath::Entry& item : LocalPath::list(folder.path, false)) {
            // folder.path ends with a slash since the constructor, so the name can simply be
            // appended.
            const QString path = folder.path + item.name;
            if (item.isDir) {
                if (dvds && FolderWalker::isDvdFolder(path) > 0)
                    folder.found.emplace_back(LocalPath::withSlash(path), true);
            } else if (item.isFile && m_types.isAcceptedType(CListData::typeForFileName(item.name))) {
                folder.found.emplace_back(path, false);
            }
        }
    }
    if (context.cancelled())
        return;
    // What the catalogue holds already is left out where the entries live.
    context.apply([this, folders = std::move(folders)]() mutable {
        // Made here rather than before the listing, so that entries added in the meantime count as
        // well.
        KnownEntries known(m_doc);
        for (Folder& folder : folders) {
            std::vector<std::pair<QString, bool>> fresh;
            for (auto& [path, isDvd] : folder.found) {
                // The probe serves for the comparison and is dropped after it; path is moved from
                // only once the probe has been made.
                const auto probe = isDvd ? m_doc.createDvdEntry(path) : m_doc.createFileEntry(path);
                if (!known.contains(*probe))
                    fresh.emplace_back(std::move(path), isDvd);
            }
            folder.found = std::move(fresh);
        }
        m_folders = std::move(folders);
    });
}

} // namespace zelkora
