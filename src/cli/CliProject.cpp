#include "CliProject.h"

#include "CliArgs.h"
#include "CliOutput.h"
#include "TerminalCounter.h"
#include "catalog/ListColumns.h"
#include "app/SettingsStore.h"
#include "media/ListRefresh.h"
#include "media/MediaAnalysisJob.h"
#include "media/MediaPrefetch.h"
#include "media/MediaInfoLibrary.h"
#include "model/CZelkoraDoc.h"
#include "persistence/ProjectFile.h"

namespace zelkora {

CZelkoraDoc& CliProject::document()
{
    static CZelkoraDoc* const doc = new CZelkoraDoc;
    return *doc;
}

bool CliProject::open(CZelkoraDoc& doc, const QString& path)
{
    QString error;
    if (!ProjectFile::open(doc, path, &error)) {
        CliOutput::err(error);
        return false;
    }
    return true;
}

bool CliProject::save(CZelkoraDoc& doc, const QString& path)
{
    QString error;
    if (ProjectFile::save(doc, path, &error))
        return true;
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
        if (row >= 0 && size_t(row) < doc.shownEntries.size())
            entries.push_back(doc.shownEntries[size_t(row)]);
    }
    MediaAnalysisJob job(doc, entries, mode, jobs > 0 ? jobs : MediaPrefetch::defaultWorkers());
    TerminalCounter counter(job.title());
    job.runHere([&](int done, int total, const QString&) { counter.show(done, total); });
}

bool CliProject::jobsOption(const CliArgs& args, int* jobs)
{
    *jobs = 0;
    const QString text = args.option(QStringLiteral("jobs"));
    if (text.isEmpty())
        return true;
    bool ok = false;
    *jobs = text.toInt(&ok);
    if (ok && *jobs >= 1 && *jobs <= 64)
        return true;
    CliOutput::err(QStringLiteral("--jobs erwartet eine Zahl von 1 bis 64, nicht „%1“.").arg(text));
    return false;
}

std::vector<CListData*> CliProject::sortedEntries(CZelkoraDoc& doc, int column, bool ascending)
{
    std::vector<CListData*> rows;
    rows.reserve(doc.allEntries.size());
    for (auto& e : doc.allEntries)
        rows.push_back(e.get());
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
