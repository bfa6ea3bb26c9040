#pragma once

#include "CDriveInfo.h"
#include "CListData.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

namespace zelkora {

class Broadcaster;

// The open project: every entry (owned, file order), the rows of the list (not owned, row
// order), the mounted drives, the modified flag, path and title.
class CZelkoraDoc : public QObject
{
    Q_OBJECT
public:
    using DriveSource = std::function<std::vector<CDriveInfo>()>;

    explicit CZelkoraDoc(QObject* parent = nullptr);
    ~CZelkoraDoc() override;

    std::vector<std::unique_ptr<CListData>> allEntries;
    std::vector<CListData*> shownEntries;
    std::vector<CDriveInfo> driveList;

    // The main window, which receives the document's broadcasts; may be null (zkat, tests).
    void setBroadcaster(Broadcaster* b) { m_broadcaster = b; }
    Broadcaster* broadcaster() const { return m_broadcaster; }
    // Where refreshDriveList() gets the drives from; the system's volumes by default.
    void setDriveSource(DriveSource source);

    // "Neu": forget every entry and the path.
    void newDocument();
    // Empties allEntries and shownEntries.
    void deleteContents();

    // Whether the entry is still in the project and still names that file: long work that read
    // a file stores its result only then (rows removed or a project closed meanwhile). The
    // entries' addresses are looked up in a set made again only after entries came or went.
    bool holds(CListData* entry, const QString& path) const;
    // Whether the entry is still in the project (its address alone is looked at).
    bool contains(const CListData* entry) const;
    // How often entries left the project (rows removed, "Neu", "Öffnen"); whoever removes
    // entries from allEntries calls noteRemovals() (a removal and an addition of as many
    // entries would otherwise go unseen by holds()).
    uint64_t removals() const { return m_removals; }
    void noteRemovals() { ++m_removals; }

    // Takes the entry into allEntries (not into shownEntries) and returns it.
    CListData* adoptEntry(std::unique_ptr<CListData> entry);
    // New entries for a media file and for a DVD folder, with the serial of their volume.
    std::unique_ptr<CListData> createFileEntry(const QString& path);
    std::unique_ptr<CListData> createDvdEntry(const QString& folder);

    bool isModified() const { return m_modified; }
    // Counts every change reported with setModifiedFlag(true), also while already modified:
    // whoever keeps a copy of the project can tell whether it is still current.
    uint64_t changeCount() const { return m_changes; }
    void setModifiedFlag(bool modified = true);
    const QString& pathName() const { return m_path; }
    // The project's file from now on (made absolute); the title follows it.
    void setPathName(const QString& path);
    // File name of the project, "Unbenannt" before the first save; " (*)" while modified.
    QString title() const;
    // Appends or removes the " (*)" marker so the title agrees with the modified flag.
    void updateTitleMarker();

    // Root (with trailing "/") of the first drive with this serial; "" for 0 or none.
    QString rootForSerial(uint32_t serial);
    // Serial of the drive whose root equals drive (a trailing "/" is added); 0 when none.
    uint32_t serialForDrive(const QString& drive);
    // The root of the drive that holds this path: the deepest mount point above it.
    QString driveOfPath(const QString& path);
    void refreshDriveList();
    // The mounted drives, read once when nobody asked before.
    const std::vector<CDriveInfo>& drives()
    {
        ensureDriveList();
        return driveList;
    }
    // The folder carried over to the drive where the serial is mounted today.
    QString rebasedDirectory(const QString& directory, uint32_t serial);

Q_SIGNALS:
    void modifiedChanged(bool modified);
    void titleChanged(const QString& title);

private:
    void ensureDriveList();

    Broadcaster* m_broadcaster = nullptr;
    DriveSource m_driveSource;
    // Folders whose carrying-over failed since the last drive refresh, so that painting the
    // list never walks the disk twice for them.
    QSet<QString> m_failedRebases;
    bool m_drivesRead = false;
    uint64_t m_removals = 0;
    // The entries' addresses for holds() after a removal, built once per removal count.
    mutable std::unordered_set<const CListData*> m_present;
    mutable uint64_t m_presentRemovals = ~uint64_t(0);
    mutable size_t m_presentSize = 0;
    bool m_modified = false;
    uint64_t m_changes = 0;
    QString m_path;
    QString m_title;
};

} // namespace zelkora
