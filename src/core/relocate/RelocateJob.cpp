/*
 * Runs the search for moved files in three steps: index the folders, read the play times the
 * proposals will ask for, then match each missing entry against the index. The results are
 * gathered in locals of run() and reach the members together through context.apply(), so a run
 * cancelled before that leaves them unchanged.
 */
#include "RelocateJob.h"

#include "jobs/JobContext.h"
#include "jobs/WorkAhead.h"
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
    // The total is given as 0 because the number of folders is not known before the reading ends.
    index.build(m_folders, m_types, m_threads, [&] { return context.cancelled(); },
                [&](int folders) { context.progress(folders, 0, QStringLiteral("%1 Ordner gelesen").arg(folders)); });
    if (context.cancelled())
        return;
    // The play times of the files of the right size, read on every core ahead of the proposals:
    // thousands of same-size files one after another took minutes without a way to stop.
    const QStringList wanted = RelocationFinder::durationsWanted(m_missing, index);
    // One slot for each path, so workers write to different elements and need no lock. A slot left
    // at 0 means no play time, which propose() does not accept as a match.
    std::vector<int64_t> read(size_t(wanted.size()), 0);
    if (MediaInfoLibrary::instance().isAvailable() && !wanted.isEmpty()) {
        // The outer function makes a worker with a MediaInfo handle of its own; the worker holds
        // it through a shared pointer, so the handle lives as long as the worker and its copies.
        WorkAhead work(read.size(), m_threads, [&wanted, &read, &context]() -> WorkAhead::Worker {
            auto handle = std::make_shared<MediaInfoLibrary::ThreadHandle>();
            return [&wanted, &read, &context, handle](size_t i) {
                if (context.cancelled())
                    return;
                CMediaInfoData record;
                CMediaInfoReader::read(wanted[qsizetype(i)], CMediaInfoReader::DurationOnly, record);
                read[i] = record.duration;
            };
        });
        for (size_t i = 0; i < read.size() && !context.cancelled(); ++i) {
            context.progress(int(i + 1), int(read.size()), wanted[qsizetype(i)]);
            work.waitFor(i);
        }
    }
    if (context.cancelled())
        return;
    QHash<QString, int64_t> durations;
    for (qsizetype i = 0; i < wanted.size(); ++i)
        durations.insert(wanted[i], read[size_t(i)]);
    // The play times come from the table filled above, so no file is opened for them here; a path
    // not in it gives 0.
    std::vector<RelocationFinder::Proposal> proposals = RelocationFinder::propose(
        m_missing, index, [&durations](const QString& path) { return durations.value(path); },
        [&] { return context.cancelled(); });
    // problems and files are taken by value, since the index ends with run().
    context.apply([this, proposals = std::move(proposals), problems = index.problems(),
                   files = int(index.files().size())]() mutable {
        m_proposals = std::move(proposals);
        m_problems = std::move(problems);
        m_files = files;
    });
}

} // namespace zelkora
