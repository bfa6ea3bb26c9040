/*
 * Matches entries whose file is gone with files found on disk, and writes the accepted matches
 * back. missingOf() picks the entries and defaultFolders() suggests where to search; once a
 * FolderIndex is built, propose() tries its rules one after another. durationsWanted() applies the
 * same test as propose() beforehand, so that the slow play times can be read ahead. apply() is the
 * step that changes entries, and it relies on the document to confirm that an entry is still the
 * one searched for.
 */
#include "RelocationFinder.h"

#include <sys/stat.h>

#include "model/CListData.h"
#include "model/CMediaInfoData.h"
#include "model/CZelkoraDoc.h"
#include "platform/LocalPath.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>

namespace zelkora {

namespace {

// The same play time, as MediaInfo reads it; a second allows for another version of the library.
constexpr int64_t kDurationTolerance = 1000;

// The last part of a path: "/v/Film/" is cleaned to "/v/Film" and gives "Film". Without any slash
// lastIndexOf() is -1 and the whole text comes back; "/" gives an empty name, which the folder
// rule in propose() refuses.
QString folderNameOf(const QString& directory)
{
    const QString clean = QDir::cleanPath(directory);
    return clean.mid(clean.lastIndexOf(QLatin1Char('/')) + 1);
}

// The folder above this one, where it is on the same file system and not "/" (searching the
// whole system is never proposed; the user may still choose it): the siblings of a folder are
// where a moved file is most often found.
QString parentOnSameDisk(const QString& folder)
{
    const qsizetype slash = folder.lastIndexOf(QLatin1Char('/'));
    // 0 means the folder above is "/", -1 that there is none. "/video" therefore comes back as it
    // is, while "/home/video" can become "/home".
    if (slash <= 0)
        return folder;
    const QString parent = folder.left(slash);
    struct stat own, above;
    // A folder that cannot be examined counts like one on another disk: the search stays where it
    // was.
    if (::stat(LocalPath::encode(folder).constData(), &own) != 0
        || ::stat(LocalPath::encode(parent).constData(), &above) != 0 || above.st_dev != own.st_dev)
        return folder;
    return parent;
}

bool inside(const QString& folder, const QString& other)
{
    // The closing slashes keep "/v/Filme2" from counting as inside "/v/Filme". Equal folders are
    // not inside each other; otherwise defaultFolders() would find each folder inside itself and
    // return none.
    const QString a = LocalPath::withSlash(folder);
    const QString b = LocalPath::withSlash(other);
    return a != b && a.startsWith(b);
}

} // namespace

std::vector<RelocationFinder::Missing> RelocationFinder::missingOf(const std::vector<CListData*>& entries)
{
    std::vector<Missing> missing;
    for (CListData* e : entries) {
        // Entries without a file name stand for DVD folders, which the file index cannot find.
        if (e->fileName.isEmpty())
            continue;
        const QString path = e->fullPath();
        if (LocalPath::exists(path))
            continue;
        // 0 stands for a size or play time not known; the rules that need the value are then
        // skipped.
        missing.push_back({e, path, e->fileName, folderNameOf(e->effectiveDirectory()),
                           e->mediaInfo ? e->mediaInfo->fileSize : 0, e->mediaInfo ? e->mediaInfo->duration : 0});
    }
    return missing;
}

QStringList RelocationFinder::defaultFolders(CZelkoraDoc& doc, const std::vector<Missing>& missing)
{
    QStringList folders;
    const auto take = [&folders](const QString& folder) {
        const QString clean = QDir::cleanPath(folder);
        if (!clean.isEmpty() && clean != QLatin1String("/") && !folders.contains(clean))
            folders << clean;
    };
    for (const Missing& m : missing) {
        const QString root = QDir::cleanPath(doc.rootForSerial(m.entry->volumeSerial));
        if (!root.isEmpty())
            take(root);
        QString folder = QDir::cleanPath(m.entry->effectiveDirectory());
        // Climbs to the nearest folder that still exists: "/v/a/b" becomes "/v/a", then "/v". The
        // max() turns a -1 for "no slash" into 0, so the text becomes empty and the loop ends;
        // take() ignores an empty folder.
        while (!folder.isEmpty() && folder != QLatin1String("/") && !QFileInfo(folder).isDir())
            folder = folder.left(std::max<qsizetype>(0, folder.lastIndexOf(QLatin1Char('/'))));
        // Without a disk of its own below "/" (the system's disk, or one not known), a file moved
        // into a sibling folder is only found from the folder above.
        if (root.isEmpty() || root == QLatin1String("/"))
            folder = parentOnSameDisk(folder);
        take(folder);
    }
    // A folder inside another is searched with it.
    QStringList outer;
    for (const QString& f : folders) {
        if (std::none_of(folders.begin(), folders.end(), [&](const QString& o) { return inside(f, o); }))
            outer << f;
    }
    return outer;
}

namespace {

// The rule of size and play time is asked for an entry with both whose name and size found
// nothing.
bool asksSizeAndDuration(const RelocationFinder::Missing& m, const FolderIndex& index)
{
    if (m.size <= 0 || m.duration <= 0)
        return false;
    // A file with the same name and size settles the entry by the first rule of propose(), so no
    // play time has to be read for it.
    for (const FolderIndex::File* f : index.withName(m.name)) {
        if (index.sizeOf(*f) == m.size)
            return false;
    }
    return true;
}

} // namespace

QStringList RelocationFinder::durationsWanted(const std::vector<Missing>& missing, const FolderIndex& index)
{
    QStringList paths;
    QSet<QString> seen;
    for (const Missing& m : missing) {
        if (!asksSizeAndDuration(m, index))
            continue;
        for (const FolderIndex::File* f : index.withSize(m.size)) {
            // Several missing entries can have the same size and so share files; each path is
            // listed once.
            if (!seen.contains(f->path)) {
                seen.insert(f->path);
                paths << f->path;
            }
        }
    }
    return paths;
}

// The rules run in order, and a later one is tried while no candidate has been found: name and
// size, size and play time, then name in a folder of the same name. An entry without a match still
// gets a proposal, with no candidates. When cancelled, the proposals made so far come back, so the
// result can be shorter than missing.
std::vector<RelocationFinder::Proposal> RelocationFinder::propose(const std::vector<Missing>& missing,
                                                                  const FolderIndex& index, const Duration& duration,
                                                                  const std::function<bool()>& cancelled)
{
    std::vector<Proposal> proposals;
    proposals.reserve(missing.size());
    QHash<QString, int64_t> durations; // each candidate is read once
    const auto durationOf = [&](const QString& path) {
        auto it = durations.constFind(path);
        if (it == durations.constEnd())
            it = durations.insert(path, duration ? duration(path) : 0);
        return *it;
    };
    for (const Missing& m : missing) {
        if (cancelled && cancelled())
            break;
        Proposal p;
        p.missing = m;
        // Each call is made while candidates is empty, so the returned value speaks for this rule
        // alone. The reason is set on a hit and otherwise keeps its initial value.
        const auto pick = [&p](const std::vector<const FolderIndex::File*>& files, Reason reason,
                               const std::function<bool(const FolderIndex::File&)>& fits) {
            for (const FolderIndex::File* f : files) {
                if (fits(*f))
                    p.candidates.push_back(f->path);
            }
            if (!p.candidates.empty())
                p.reason = reason;
            return !p.candidates.empty();
        };
        const std::vector<const FolderIndex::File*> sameName = index.withName(m.name);
        if (m.size > 0)
            pick(sameName, Reason::NameAndSize, [&](const FolderIndex::File& f) { return index.sizeOf(f) == m.size; });
        if (p.candidates.empty() && asksSizeAndDuration(m, index)
            && pick(index.withSize(m.size), Reason::SizeAndDuration, [&](const FolderIndex::File& f) {
                   // 0 means the play time could not be read, and without the first test it would
                   // fit an entry of a second or less. For an entry of 5400000, a file of 5400900
                   // fits and one of 5401200 does not.
                   const int64_t d = durationOf(f.path);
                   return d > 0 && std::abs(d - m.duration) <= kDurationTolerance;
               })) {
            // A file of the same name elsewhere may be it too (re-encoded, cut): the user chooses
            // between them, nothing is ticked.
            const QString oldFolder = LocalPath::withSlash(QFileInfo(m.oldPath).path());
            bool named = false;
            for (const FolderIndex::File* f : sameName) {
                // For an old path "/v/a/x.avi", "/v/b/x.avi" is added, but "/v/a/sub/x.avi" is
                // not, as it lies below the old folder.
                if (!f->path.startsWith(oldFolder)
                    && std::find(p.candidates.begin(), p.candidates.end(), f->path) == p.candidates.end()) {
                    p.candidates.push_back(f->path);
                    named = true;
                }
            }
            // At least two candidates are present now, one from size and play time and one from
            // the name, so the count below leaves the proposal unticked.
            if (named) {
                std::sort(p.candidates.begin(), p.candidates.end());
                p.reason = Reason::SizeDurationOrName;
            }
        }
        // The last rule ignores size, so it also serves entries whose size is unknown or whose
        // file was changed.
        if (p.candidates.empty())
            pick(sameName, Reason::NameInFolder,
                 [&](const FolderIndex::File& f) { return !m.folderName.isEmpty() && f.folderName == m.folderName; });
        // One candidate is a clear answer; with none or several the proposal starts unticked.
        p.ticked = p.candidates.size() == 1;
        proposals.push_back(std::move(p));
    }
    return proposals;
}

QString RelocationFinder::reasonText(Reason reason)
{
    // Without a default label, compilers can warn when a new Reason has no text here.
    switch (reason) {
    case Reason::NameAndSize:
        return QStringLiteral("gleicher Name und Größe");
    case Reason::SizeAndDuration:
        return QStringLiteral("gleiche Größe und Spieldauer");
    case Reason::NameInFolder:
        return QStringLiteral("gleicher Name im gleichnamigen Ordner");
    case Reason::SizeDurationOrName:
        return QStringLiteral("gleiche Größe und Spieldauer, oder gleicher Name");
    case Reason::None:
        break;
    }
    return QStringLiteral("nicht gefunden");
}

int RelocationFinder::apply(CZelkoraDoc& doc, const std::vector<Proposal>& proposals)
{
    int moved = 0;
    for (const Proposal& p : proposals) {
        // The entry may have been deleted or changed since the search, so holds() is asked with
        // the old path before the pointer is followed. The index is checked against the candidates
        // too, as a proposal can have none.
        if (!p.ticked || p.chosen < 0 || size_t(p.chosen) >= p.candidates.size() || !doc.holds(p.missing.entry, p.missing.oldPath))
            continue;
        // A temporary entry lets the document work out directory, name, type and volume from the
        // path. Those fields are copied, and the entry's other data, such as its media
        // information, stays.
        const std::unique_ptr<CListData> there = doc.createFileEntry(p.candidates[size_t(p.chosen)]);
        CListData& e = *p.missing.entry;
        e.directory = there->directory;
        e.fileName = there->fileName;
        e.type = there->type;
        e.volumeSerial = there->volumeSerial;
        e.fileExists = 1;
        ++moved;
    }
    // The document is marked as changed when at least one entry was moved, so a call that skips
    // all proposals leaves the flag alone.
    if (moved > 0)
        doc.setModifiedFlag(true);
    return moved;
}

} // namespace zelkora
