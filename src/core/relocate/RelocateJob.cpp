#include "RelocateJob.h"

#include "jobs/JobContext.h"
#include "media/CMediaInfoReader.h"
#include "media/MediaInfoLibrary.h"
#include "model/CMediaInfoData.h"

namespace zelkora {

RelocateJob::RelocateJob(std::vector<RelocationFinder::Missing> missing, QStringList folders, CFileTypenDataArray types,
                         int threads)
    : m_missing(std::move(missing)), m_folders(std::move(folders)), m_types(std::move(types)), m_threads(threads)
{
}

QString RelocateJob::title() const { return QStringLiteral("Verschobene Dateien werden gesucht ..."); }

void RelocateJob::run(JobContext& context)
{
    FolderIndex index;
    index.build(m_folders, m_types, m_threads, [&] { return context.cancelled(); },
                [&](int folders) { context.progress(folders, 0, QStringLiteral("%1 Ordner gelesen").arg(folders)); });
    if (context.cancelled())
        return;
    const MediaInfoLibrary::ThreadHandle handle;
    const bool withMediaInfo = MediaInfoLibrary::instance().isAvailable();
    int done = 0;
    const int total = int(m_missing.size());
    std::vector<RelocationFinder::Proposal> proposals = RelocationFinder::propose(
        m_missing, index,
        [&](const QString& path) -> int64_t {
            if (!withMediaInfo)
                return 0;
            CMediaInfoData record;
            CMediaInfoReader::read(path, CMediaInfoReader::DurationOnly, record);
            return record.duration;
        },
        [&] {
            context.progress(++done, total, QString());
            return context.cancelled();
        });
    context.apply([this, proposals = std::move(proposals), problems = index.problems(),
                   files = int(index.files().size())]() mutable {
        m_proposals = std::move(proposals);
        m_problems = std::move(problems);
        m_files = files;
    });
}

} // namespace zelkora
