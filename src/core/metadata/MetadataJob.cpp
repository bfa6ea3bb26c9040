/*
 * Runs ExifTool over the entries that have files and stores what it read. The constructor fixes
 * the entries and their paths, run() hands the paths to MetadataRun, and the step given to
 * context.apply() checks the entries again before it writes to them. outcome(), changed() and
 * problems() have their final values only after that step.
 */
#include "MetadataJob.h"

#include "jobs/JobContext.h"
#include "model/CListData.h"
#include "model/CZelkoraDoc.h"

namespace zelkora {

// m_files is built from m_entries, so m_entries must stay declared before it in the class.
MetadataJob::MetadataJob(QString exiftool, MetadataParser::Mode mode, CZelkoraDoc& doc,
                         const std::vector<CListData*>& entries, int jobs)
    : m_exiftool(std::move(exiftool)), m_mode(mode), m_doc(doc), m_entries(MetadataRun::withFiles(entries)),
      m_files(MetadataRun::filesOf(m_entries)), m_jobs(jobs)
{
}

QString MetadataJob::title() const
{
    return m_mode == MetadataParser::CameraData ? QStringLiteral("Kameradaten aktualisieren")
                                                : QStringLiteral("Geodaten aktualisieren");
}

void MetadataJob::run(JobContext& context)
{
    const int total = fileCount();
    context.progress(0, total, QString());
    MetadataRun::Outcome outcome = MetadataRun::run(m_exiftool, m_mode, m_files, m_jobs, context.cancelFlag(),
                                                    [&](const QString& name, int index) {
                                                        context.progress(index + 1, total, name);
                                                    });
    // A cancel that arrives after the output was parsed still discards the result.
    if (context.cancelled())
        outcome.result.cancelled = true;
    context.apply([this, outcome = std::move(outcome)]() mutable {
        m_outcome = std::move(outcome);
        if (m_outcome.result.cancelled)
            return;
        // Rows removed while ExifTool read keep nothing of the run.
        std::vector<CListData*> present = m_entries;
        // A removed entry becomes null instead of being erased, so index i still matches record i
        // of the result.
        for (size_t i = 0; i < present.size(); ++i) {
            if (!m_doc.holds(present[i], m_files[i].fullPath))
                present[i] = nullptr;
        }
        m_changed = MetadataRun::apply(m_mode, present, m_outcome.result);
        if (m_changed > 0)
            m_doc.setModifiedFlag(true);
    });
}

QString MetadataJob::problems() const
{
    QStringList problems;
    // An empty list starts no program, so it is not reported as a failed start.
    if (!m_entries.empty() && !m_outcome.started && !m_outcome.result.cancelled)
        problems << m_outcome.startError;
    problems += m_outcome.result.errors;
    const QString failures = MetadataRun::failureText(m_entries, m_outcome);
    if (!failures.isEmpty())
        problems << failures;
    return problems.join(QStringLiteral("\n\n"));
}

} // namespace zelkora
