#pragma once

#include "MetadataRun.h"
#include "jobs/Job.h"

#include <vector>

namespace zelkora {

class CListData;
class CZelkoraDoc;

// Camera data or GPS tracks of entries, read by ExifTool on a worker (jobs runs side by side)
// and stored on the owning thread into the entries still in the project with their path. A
// cancel ends ExifTool at once and stores nothing. DVD folders are left out (ExifTool would read
// every file in them).
class MetadataJob : public Job
{
public:
    MetadataJob(QString exiftool, MetadataParser::Mode mode, CZelkoraDoc& doc, const std::vector<CListData*>& entries,
                int jobs);

    QString title() const override;
    void run(JobContext& context) override;

    // After the run.
    const MetadataRun::Outcome& outcome() const { return m_outcome; }
    int changed() const { return m_changed; }
    // Files ExifTool could not read and the parser's messages, as one text ("" when none).
    QString problems() const;
    int fileCount() const { return int(m_entries.size()); }

private:
    QString m_exiftool;
    MetadataParser::Mode m_mode;
    CZelkoraDoc& m_doc;
    std::vector<CListData*> m_entries;
    std::vector<MetadataParser::File> m_files;
    int m_jobs;
    MetadataRun::Outcome m_outcome;
    int m_changed = 0;
};

} // namespace zelkora
