#pragma once

#include "jobs/Job.h"

#include <QString>

namespace zelkora {

class CZelkoraDoc;

// Opening a project as long work: the entries are read on a worker, with "n von m" as they
// come, and handed to the document in one step at the end, so that a cancelled or failed
// opening leaves the document as it was (empty: it was made new before) and writes nothing.
class ProjectLoad : public Job
{
public:
    // doc: where the entries go, on the owning thread; it should be empty.
    ProjectLoad(CZelkoraDoc& doc, QString path);

    QString title() const override;
    void run(JobContext& context) override;

    // After the run: why the file could not be read ("" when it was, or when cancelled).
    const QString& errorText() const { return m_error; }
    // After the run: the entries are in the document and it has the project's path.
    bool succeeded() const { return m_done; }

private:
    CZelkoraDoc& m_doc;
    QString m_path;
    QString m_error;
    bool m_done = false;
};

} // namespace zelkora
