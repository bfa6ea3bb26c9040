#pragma once

#include "GpxWriter.h"
#include "jobs/Job.h"

namespace zelkora {

// "GPX Dateiausgabe" as long work: the tracks are copied when the job is made and written on a
// worker; a cancel stops before the next file. Nothing of an entry is touched afterwards.
class GpxJob : public Job
{
public:
    GpxJob(const std::vector<CListData*>& entries, QString folder, GpxWriter::Settings settings, QDateTime exportTime);

    QString title() const override;
    void run(JobContext& context) override;

    const GpxWriter::Outcome& outcome() const { return m_outcome; }

private:
    std::vector<GpxWriter::Track> m_tracks;
    QString m_folder;
    GpxWriter::Settings m_settings;
    QDateTime m_exportTime;
    GpxWriter::Outcome m_outcome;
};

} // namespace zelkora
