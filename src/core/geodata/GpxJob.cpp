/*
 * Runs the GPX export as a job: the constructor takes the tracks out of the entries, and run()
 * writes them through GpxWriter, passing progress and the cancel flag along.
 */
#include "GpxJob.h"

#include "jobs/JobContext.h"

namespace zelkora {

GpxJob::GpxJob(const std::vector<CListData*>& entries, QString folder, GpxWriter::Settings settings,
               QDateTime exportTime)
    : m_tracks(GpxWriter::tracksOf(entries)), m_folder(std::move(folder)), m_settings(std::move(settings)),
      m_exportTime(std::move(exportTime))
{
}

QString GpxJob::title() const { return QStringLiteral("GPX-Dateien schreiben"); }

void GpxJob::run(JobContext& context)
{
    GpxWriter::Outcome outcome = GpxWriter::write(
        m_tracks, m_folder, m_settings, m_exportTime,
        [&](int done, int total, const QString& path) { context.progress(done, total, path); }, context.cancelFlag());
    // The result is stored by the closure given to apply(), so outcome() stays empty until that
    // has run.
    context.apply([this, outcome = std::move(outcome)]() mutable { m_outcome = std::move(outcome); });
}

} // namespace zelkora
