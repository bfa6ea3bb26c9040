#pragma once

#include "DuplicateFinder.h"
#include "jobs/Job.h"

namespace zelkora {

// The grouping of DuplicateFinder as long work: with a thumbnail for every entry, reading the
// thumbnails of a large catalogue takes seconds, during which the window stays responsive and
// the search can be cancelled.
class DuplicateSearch : public Job
{
public:
    // threads: how many decode thumbnails (0: every core); cachePath: the file of the picture
    // hashes (PictureHashCache), read before and written after the search; empty: none.
    DuplicateSearch(std::vector<DuplicateFinder::Member> members, QString cachePath, int threads = 0);

    QString title() const override;
    void run(JobContext& context) override;

    // On the owning thread once it has run to its end.
    const std::vector<DuplicateFinder::Group>& groups() const { return m_groups; }

private:
    std::vector<DuplicateFinder::Member> m_members;
    std::vector<DuplicateFinder::Group> m_groups;
    QString m_cachePath;
    int m_threads = 0;
};

} // namespace zelkora
