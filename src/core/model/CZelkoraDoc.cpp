/*
 * Holds the catalogue's entries, tells which of them are still alive, builds new ones and finds
 * their folders again when a volume is mounted elsewhere. A new entry is given the serial of the
 * drive its path lies on; later that serial is looked up in the drive list, which is read on first
 * need, and the folder is moved to the root found there. Changes of the modified flag and the
 * title are reported by signals.
 */
#include "CZelkoraDoc.h"

#include "VolumeTable.h"
#include "platform/LocalPath.h"
#include "model/Broadcaster.h"

#include <algorithm>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace zelkora {

namespace {

const QString kModifiedMarker = QStringLiteral(" (*)");

// Accepts "D:", "D:\Filme\" and "D:/Filme/", but neither "D:Filme" nor "/media/".
bool isWindowsForm(const QString& dir)
{
    return dir.size() >= 2 && dir.at(1) == QLatin1Char(':') && dir.at(0).isLetter()
           && (dir.size() == 2 || dir.at(2) == QLatin1Char('\\') || dir.at(2) == QLatin1Char('/'));
}

} // namespace

CZelkoraDoc::CZelkoraDoc(QObject* parent)
    : QObject(parent), m_driveSource(&VolumeTable::systemDrives)
{
}

CZelkoraDoc::~CZelkoraDoc() = default;

void CZelkoraDoc::setDriveSource(DriveSource source)
{
    m_driveSource = std::move(source);
    // Drives and failed lookups found through the old source say nothing about the new one.
    driveList.clear();
    m_drivesRead = false;
    m_failedRebases.clear();
}

void CZelkoraDoc::deleteContents()
{
    shownEntries.clear();
    allEntries.clear();
    noteRemovals();
}

void CZelkoraDoc::newDocument()
{
    // Receivers are called synchronously, so they hear of the reset while the entries still exist
    // and can let go of their pointers.
    if (m_broadcaster)
        m_broadcaster->broadcast(Msg::ZELKORA_RESET_DLG);
    deleteContents();
    m_path.clear();
    m_title.clear();
    setModifiedFlag(false);
}

void CZelkoraDoc::setPathName(const QString& path)
{
    m_path = QFileInfo(path).absoluteFilePath();
    // title() prefers m_title, which updateTitleMarker() fills with the old name, so it has to be
    // emptied for the new file name to show.
    m_title.clear();
}

bool CZelkoraDoc::contains(const CListData* entry) const
{
    if (!entry)
        return false;
    // The set of addresses is rebuilt only after a change. The size alone would miss one entry
    // removed and another added. The pointer asked about is only compared, never followed, so it
    // may belong to a deleted entry.
    if (m_presentRemovals != m_removals || m_presentSize != allEntries.size()) {
        m_present.clear();
        m_present.reserve(allEntries.size());
        for (const auto& e : allEntries)
            m_present.insert(e.get());
        m_presentRemovals = m_removals;
        m_presentSize = allEntries.size();
    }
    return m_present.count(const_cast<CListData*>(entry)) != 0;
}

// The path is compared as well because a new entry may have taken the address of a deleted one.
bool CZelkoraDoc::holds(CListData* entry, const QString& path) const
{
    if (!entry)
        return false;
    // Only an entry known to be alive is asked for its path.
    return contains(entry) && entry->fullPath() == path;
}

// Takes ownership of an entry, which must not be null; the pointer returned is only borrowed. From
// here on the entry can rebase its folder.
CListData* CZelkoraDoc::adoptEntry(std::unique_ptr<CListData> entry)
{
    entry->setDocument(this);
    allEntries.push_back(std::move(entry));
    return allEntries.back().get();
}

std::unique_ptr<CListData> CZelkoraDoc::createFileEntry(const QString& path)
{
    // Split as text: the name may hold bytes that are not UTF-8 (see LocalPath).
    const QString absolute = QDir::isAbsolutePath(path) ? QDir::cleanPath(path)
                                                       : QDir::cleanPath(QDir::currentPath() + QLatin1Char('/') + path);
    // "/media/anna/Filme/a.mkv" is split into "/media/anna/Filme/" and "a.mkv"; the folder keeps
    // its slash.
    const qsizetype slash = absolute.lastIndexOf(QLatin1Char('/'));
    auto e = std::make_unique<CListData>();
    e->directory = absolute.left(slash + 1);
    e->fileName = absolute.mid(slash + 1);
    e->type = CListData::typeForFileName(e->fileName);
    e->volumeSerial = serialForDrive(driveOfPath(e->directory));
    return e;
}

std::unique_ptr<CListData> CZelkoraDoc::createDvdEntry(const QString& folder)
{
    auto e = std::make_unique<CListData>();
    e->directory = LocalPath::withSlash(QDir::cleanPath(QFileInfo(folder).absoluteFilePath()));
    // fileName stays empty, which is what isDvd() goes by.
    e->type = QStringLiteral("DVD");
    e->volumeSerial = serialForDrive(driveOfPath(e->directory));
    return e;
}

void CZelkoraDoc::setModifiedFlag(bool modified)
{
    // Counts each call that reports a change, even when the flag is already set; the signal is
    // sent only when the flag flips.
    if (modified)
        ++m_changes;
    if (m_modified == modified)
        return;
    m_modified = modified;
    Q_EMIT modifiedChanged(modified);
}

QString CZelkoraDoc::title() const
{
    if (!m_title.isEmpty())
        return m_title;
    return m_path.isEmpty() ? QStringLiteral("Unbenannt") : QFileInfo(m_path).fileName();
}

void CZelkoraDoc::updateTitleMarker()
{
    QString t = title();
    const qsizetype at = t.indexOf(kModifiedMarker);
    if (m_modified && at < 0)
        t += kModifiedMarker;
    else if (!m_modified && at >= 0)
        t.truncate(at);
    else
        return;
    m_title = t;
    Q_EMIT titleChanged(t);
}

void CZelkoraDoc::ensureDriveList()
{
    if (!m_drivesRead)
        refreshDriveList();
}

void CZelkoraDoc::refreshDriveList()
{
    driveList = m_driveSource ? m_driveSource() : std::vector<CDriveInfo>{};
    // A folder not found before may exist on a newly mounted drive.
    m_failedRebases.clear();
    // An empty answer (no drives readable) is not asked again for every entry.
    m_drivesRead = true;
}

QString CZelkoraDoc::rootForSerial(uint32_t serial)
{
    // Drives with an unknown serial carry 0 too, so looking for 0 could pick an unrelated one.
    if (serial == 0)
        return {};
    ensureDriveList();
    for (const CDriveInfo& d : driveList) {
        if (d.serial == serial)
            return d.root;
    }
    return {};
}

uint32_t CZelkoraDoc::serialForDrive(const QString& drive)
{
    if (drive.isEmpty())
        return 0;
    ensureDriveList();
    const QString root = LocalPath::withSlash(drive);
    for (const CDriveInfo& d : driveList) {
        if (d.root.compare(root, Qt::CaseInsensitive) == 0)
            return d.serial;
    }
    return 0;
}

QString CZelkoraDoc::driveOfPath(const QString& path)
{
    ensureDriveList();
    const QString p = LocalPath::withSlash(path);
    QString best;
    for (const CDriveInfo& d : driveList) {
        // The longest root wins: with "/" and "/media/anna/ALT/" mounted, a file below the second
        // belongs to it, although both match.
        if (p.startsWith(d.root) && d.root.size() > best.size())
            best = d.root;
    }
    return best;
}

QString CZelkoraDoc::rebasedDirectory(const QString& directory, uint32_t serial)
{
    const QString root = rootForSerial(serial);
    // An unknown or unmounted volume leaves the folder as it is, and so does one that already lies
    // under the root.
    if (root.isEmpty() || directory.startsWith(root))
        return directory;

    if (isWindowsForm(directory)) {
        // "D:\Filme\2013\" -> root + "Filme/2013/"
        QString folder = directory.mid(2);
        folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
        // The root already ends in a slash, so leading ones are dropped. The result is not checked
        // for existence.
        while (folder.startsWith(QLatin1Char('/')))
            folder.remove(0, 1);
        return root + folder;
    }

    // Failures are remembered per volume and folder, so that the many files of one folder do not
    // each search the disk again.
    const QString key = QString::number(serial) + QLatin1Char('|') + directory;
    if (m_failedRebases.contains(key))
        return directory;
    // A Linux folder keeps the longest tail of its path that exists on the volume's new mount
    // point: /media/anna/ALT/Filme/2013/ follows the disk to /media/anna/NEU/Filme/2013/.
    const QStringList parts = directory.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // With the root /media/anna/NEU/ the first try appends all five parts; the fourth, without
    // "media", "anna" and "ALT", gives /media/anna/NEU/Filme/2013/. The bare root is never tried.
    for (qsizetype first = 0; first < parts.size(); ++first) {
        const QString candidate = root + parts.mid(first).join(QLatin1Char('/')) + QLatin1Char('/');
        if (LocalPath::isDir(candidate))
            return candidate;
    }
    m_failedRebases.insert(key);
    return directory;
}

} // namespace zelkora
