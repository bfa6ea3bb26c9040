#pragma once

#include "DuplicateFinder.h"
#include "jobs/Job.h"

namespace zelkora {

// The content check of "gleiche Datei" groups: of every reachable member the first, middle and
// last MiB are read (several files at once) and hashed with the size (a fast hash: the disk
// is the slow part). Members with the same
// hash make a "gleicher Inhalt" group; a member whose bytes differ leaves its group. Members on
// disks that are not connected stay in their group, which then stays "gleiche Datei". Other
// kinds are left as they are (a re-encoded copy never has the same bytes).
class ContentCheck : public Job
{
public:
    ContentCheck(std::vector<DuplicateFinder::Group> groups, int workers);

    QString title() const override;
    void run(JobContext& context) override;

    // On the owning thread once it has run to its end.
    const std::vector<DuplicateFinder::Group>& groups() const { return m_groups; }
    int64_t bytesRead() const { return m_bytes; }

    // The hash of a file's first, middle and last MiB and its size; empty when it cannot be read.
    static QByteArray fingerprint(const QString& path, int64_t* bytesRead = nullptr);
    // The groups after the check, given a fingerprint per member (empty: not read).
    static std::vector<DuplicateFinder::Group> split(const std::vector<DuplicateFinder::Group>& groups,
                                                     const std::vector<std::vector<QByteArray>>& prints);

private:
    std::vector<DuplicateFinder::Group> m_groups;
    int m_workers;
    int64_t m_bytes = 0;
};

} // namespace zelkora
