#include "ListRefresh.h"

#include "CMediaInfoReader.h"
#include "MediaPrefetch.h"
#include "platform/LocalPath.h"
#include "model/CZelkoraDoc.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace zelkora {

std::unique_ptr<MediaPrefetch> ListRefresh::prefetch(CZelkoraDoc& doc, const std::vector<int>& markedRows,
                                                     int mode, int workers)
{
    if (!(mode & RebuildMediaInfo) || workers <= 1 || markedRows.size() < 2)
        return nullptr;
    std::vector<MediaPrefetch::Job> jobs;
    jobs.reserve(markedRows.size());
    for (int row : markedRows) {
        MediaPrefetch::Job job;
        if (row >= 0 && size_t(row) < doc.shownEntries.size()) {
            CListData& entry = *doc.shownEntries[size_t(row)];
            job.path = entry.fullPath();
            if (entry.mediaInfo)
                job.record = *entry.mediaInfo;
        }
        jobs.push_back(std::move(job));
    }
    return std::make_unique<MediaPrefetch>(std::move(jobs), workers);
}

bool ListRefresh::step(CZelkoraDoc& doc, const std::vector<int>& markedRows, int mode,
                       ProgressRecord& progress, MediaPrefetch* prefetch)
{
    if (markedRows.empty())
        return false;
    if (progress.total == 0) {
        progress.total = int32_t(markedRows.size());
        progress.current = 0;
    }
    if (progress.cursor == 0)
        progress.cursor = markedRows.front() + 1;

    const int row = int(progress.cursor - 1);
    const size_t job = size_t(std::lower_bound(markedRows.begin(), markedRows.end(), row) - markedRows.begin());
    ++progress.current;
    const auto next = std::upper_bound(markedRows.begin(), markedRows.end(), row);
    progress.cursor = next == markedRows.end() ? 0 : *next + 1;
    if (row < 0 || size_t(row) >= doc.shownEntries.size())
        return progress.cursor != 0;

    CListData& entry = *doc.shownEntries[size_t(row)];
    const QString path = entry.fullPath();
    progress.descriptionText = QDir::toNativeSeparators(path);
    if (!LocalPath::exists(path)) {
        entry.fileExists = 0;
    } else {
        entry.fileExists = 1;
        if ((mode & RebuildMediaInfo) && prefetch) {
            if (!entry.mediaInfo)
                entry.mediaInfo = std::make_unique<CMediaInfoData>();
            *entry.mediaInfo = prefetch->take(job);
        } else if (mode & RebuildMediaInfo) {
            CMediaInfoReader::refreshEntry(entry);
        }
        if (mode & DateFromFile)
            setDateFromFile(entry);
        doc.setModifiedFlag(true);
    }
    return progress.cursor != 0;
}

void ListRefresh::setDateFromFile(CListData& entry)
{
    if (entry.mediaInfo) {
        const OleDate parsed = OleDate::parse(entry.mediaInfo->fileModifiedDate);
        if (parsed.status == OleDate::Valid) {
            entry.date = parsed;
            return;
        }
    }
    const QDateTime written = LocalPath::lastModified(entry.fullPath());
    if (written.isValid())
        entry.date = OleDate::fromDateTime(written);
}

void ListRefresh::existenceTest(CZelkoraDoc& doc)
{
    for (CListData* e : doc.shownEntries)
        e->fileExists = LocalPath::exists(e->fullPath()) ? 1 : 0;
}

} // namespace zelkora
