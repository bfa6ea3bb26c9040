#pragma once

#include "jobs/WorkAhead.h"
#include "model/CMediaInfoData.h"

#include <QString>
#include <memory>
#include <vector>

namespace zelkora {

class SettingsStore;

// Reads technical properties ahead on worker threads, each with a MediaInfo handle of its
// own, while the program's thread applies them entry by entry in row order. Workers get paths
// and copies of records and give back records: no entry crosses a thread. They stay a few
// files ahead of the one taken last, so that stopping early (cancel) waits for at most the
// files being read at that moment.
class MediaPrefetch
{
public:
    struct Job
    {
        QString path;
        // The entry's record as it is (or an empty one); what the library does not answer
        // stays as it was, exactly as when the entry is read in place.
        CMediaInfoData record;
    };

    MediaPrefetch(std::vector<Job> jobs, int workers);
    // Stops the workers after the files they are reading and waits for them.
    ~MediaPrefetch();

    // The record of job i, waiting until a worker has read it; each job is taken once.
    CMediaInfoData take(size_t i);

private:
    std::vector<Job> m_jobs;   // job i is its worker's alone until it is done
    std::unique_ptr<WorkAhead> m_work; // last: its workers stop before the jobs go
};

} // namespace zelkora
