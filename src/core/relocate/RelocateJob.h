#pragma once

#include "RelocationFinder.h"
#include "jobs/Job.h"

namespace zelkora {

// The search for moved files as long work: the folders are indexed (on several threads), then
// each missing entry gets its proposals; play times are read with MediaInfo only for files of
// the right size. The proposals come back on the owning thread; nothing of an entry changes here.
class RelocateJob : public Job
{
public:
    RelocateJob(std::vector<RelocationFinder::Missing> missing, QStringList folders, CFileTypenDataArray types,
                int threads);

    QString title() const override;
    void run(JobContext& context) override;

    // On the owning thread once the job has run to its end.
    const std::vector<RelocationFinder::Proposal>& proposals() const { return m_proposals; }
    const QStringList& problems() const { return m_problems; }
    int filesIndexed() const { return m_files; }

private:
    std::vector<RelocationFinder::Missing> m_missing;
    QStringList m_folders;
    CFileTypenDataArray m_types;
    int m_threads;
    std::vector<RelocationFinder::Proposal> m_proposals;
    QStringList m_problems;
    int m_files = 0;
};

} // namespace zelkora
