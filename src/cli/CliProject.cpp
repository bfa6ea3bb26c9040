/*
 * Carries the steps the subcommands share: claiming, opening and saving a project, refreshing its
 * rows and reading common options. The claimed path, its lock and the stamp of the file as read
 * sit in one static Claim, which claim() starts, open() completes and save() checks. They have to
 * run in that order, since open() keeps a stamp only for the claimed path. Failures are printed
 * here, so callers just return a status.
 */
#include "CliProject.h"

#include "catalog/CatalogRows.h"

#include "CliArgs.h"
#include "CliOutput.h"
#include "TerminalCounter.h"
#include "catalog/ListColumns.h"
#include "app/SettingsStore.h"
#include "media/ListRefresh.h"
#include "media/MediaAnalysisJob.h"
#include "jobs/WorkerCount.h"
#include "media/MediaInfoLibrary.h"
#include "model/CZelkoraDoc.h"
#include "persistence/ProjectFile.h"
#include "persistence/ProjectLock.h"
#include "platform/FileStamp.h"
#include "storyboard/StoryboardMaker.h"
#include "storyboard/StoryboardSettings.h"

#include <QDir>
#include <QFileInfo>

namespace zelkora {

CZelkoraDoc& CliProject::document()
{
    // Never deleted, so the document's destructor does not run among those of other static objects
    // at exit.
    static CZelkoraDoc* const doc = new CZelkoraDoc;
    return *doc;
}

namespace {

// What this run read and holds: one project at most.
struct Claim
{
    ProjectLock lock;
    QString path;
    // Set by open() and renewed by each successful save() of the claimed path.
    FileStamp read;
    bool force = false;
};

// Lives until the process ends, so the lock object outlasts the function that acquired it.
Claim& claimed()
{
    static Claim c;
    return c;
}

bool samePath(const QString& a, const QString& b)
{
    // An empty first path matches nothing, which is the state before any claim. Relative and
    // absolute spellings of a path match, but symbolic links are not resolved.
    return !a.isEmpty() && QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

} // namespace

bool CliProject::claim(const QString& path, const CliArgs& args)
{
    Claim& c = claimed();
    c.force = args.flag(forceFlag());
    c.path = path;
    // With --force no lock is tried, and save() skips the stamp comparison as well.
    if (c.force)
        return true;
    ProjectLock::Holder holder;
    // Only a lock held by another refuses the claim; every other result lets the command go on.
    if (c.lock.acquire(path, &holder) == ProjectLock::HeldByOther) {
        CliOutput::err(ProjectLock::heldText(path, holder)
                       + QStringLiteral(" Nichts geschrieben; mit --force schreibt zkat trotzdem."));
        return false;
    }
    return true;
}

bool CliProject::open(CZelkoraDoc& doc, const QString& path)
{
    QString error;
    if (!ProjectFile::open(doc, path, &error)) {
        CliOutput::err(error);
        return false;
    }
    if (samePath(claimed().path, path))
        claimed().read = FileStamp::of(path);
    return true;
}

bool CliProject::save(CZelkoraDoc& doc, const QString& path)
{
    const Claim& c = claimed();
    // Without a valid stamp, as for a project that is being created, there is nothing to compare
    // and the save goes ahead.
    if (!c.force && samePath(c.path, path) && c.read.isValid() && FileStamp::of(path) != c.read) {
        CliOutput::err(QStringLiteral("„%1“ wurde von einem anderen Programm geändert, seit zkat es gelesen hat. "
                                      "Nichts geschrieben; mit --force schreibt zkat trotzdem.")
                           .arg(QDir::toNativeSeparators(path)));
        return false;
    }
    QString error;
    if (ProjectFile::save(doc, path, &error)) {
        // Renewed so that a second save in this run does not take zkat's own write for a foreign
        // change.
        if (samePath(c.path, path))
            claimed().read = FileStamp::of(path);
        return true;
    }
    CliOutput::err(error);
    return false;
}

bool CliProject::loadMediaInfo()
{
    MediaInfoLibrary::ensureUtf8CType();
    MediaInfoLibrary& lib = MediaInfoLibrary::instance();
    lib.load();
    if (!lib.isAvailable()) {
        CliOutput::err(MediaInfoLibrary::missingText());
        return false;
    }
    return true;
}

void CliProject::refreshRows(CZelkoraDoc& doc, const std::vector<int>& rows, int mode, int jobs)
{
    std::vector<CListData*> entries;
    for (int row : rows) {
        // Row numbers outside the shown list are dropped without a message.
        if (row >= 0 && size_t(row) < doc.shownEntries.size())
            entries.push_back(doc.shownEntries[size_t(row)]);
    }
    MediaAnalysisJob job(doc, entries, mode, WorkerCount::resolve(jobs));
    TerminalCounter counter(job.title());
    job.runHere([&](int done, int total, const QString&) { counter.show(done, total); });
}

int CliProject::appendEntry(CZelkoraDoc& doc, const QString& path, bool isDvd)
{
    CatalogRows::append(doc, path, isDvd);
    // The new entry is the last one shown, so its row holds only until the list is reordered.
    return int(doc.shownEntries.size()) - 1;
}

bool CliProject::jobsOption(const CliArgs& args, int* jobs)
{
    *jobs = 0;
    const QString text = args.option(QStringLiteral("jobs"));
    if (text.isEmpty())
        return true;
    bool ok = false;
    *jobs = text.toInt(&ok);
    // A typed 0 is refused, because 0 tells the caller that --jobs was not given. "65" and "abc"
    // end in the same message.
    if (ok && *jobs >= 1 && *jobs <= 64)
        return true;
    CliOutput::err(QStringLiteral("--jobs erwartet eine Zahl von 1 bis 64, nicht „%1“.").arg(text));
    return false;
}

// Starts from the number in the settings, which stands when --frames is absent; a typed number
// must lie between 1 and kMaxFrames.
bool CliProject::framesOption(const CliArgs& args, int* frames)
{
    *frames = StoryboardSettings::frames(SettingsStore());
    const QString text = args.option(QStringLiteral("frames"));
    if (text.isEmpty())
        return true;
    bool ok = false;
    *frames = text.toInt(&ok);
    if (ok && *frames >= 1 && *frames <= StoryboardMaker::kMaxFrames)
        return true;
    CliOutput::err(QStringLiteral("--frames erwartet eine Zahl von 1 bis %1, nicht „%2“.").arg(StoryboardMaker::kMaxFrames).arg(text));
    return false;
}

// The pointers are borrowed: the document owns the entries, so the list must not outlive them.
std::vector<CListData*> CliProject::entries(CZelkoraDoc& doc)
{
    std::vector<CListData*> rows;
    rows.reserve(doc.allEntries.size());
    for (auto& e : doc.allEntries)
        rows.push_back(e.get());
    return rows;
}

// Sorts a list of its own and leaves the order of allEntries as it is.
std::vector<CListData*> CliProject::sortedEntries(CZelkoraDoc& doc, int column, bool ascending)
{
    std::vector<CListData*> rows = entries(doc);
    ListColumns::sort(rows, column, ascending);
    return rows;
}

CFileTypenDataArray CliProject::typesFor(const QString& list)
{
    CFileTypenDataArray types;
    if (list.isEmpty()) {
        types.load(SettingsStore());
        return types;
    }
    // The names are brought to one form: ".mp4,, mkv" gives MP4 and MKV, both selected. A given
    // list replaces the types of the settings entirely.
    for (const QString& t : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        CFileTypenData row;
        row.menuText = t.trimmed().toUpper();
        while (row.menuText.startsWith(QLatin1Char('.')))
            row.menuText.remove(0, 1);
        row.selected = true;
        types.push_back(row);
    }
    return types;
}

} // namespace zelkora
