#pragma once

#include "jobs/Job.h"
#include "platform/FileStamp.h"

#include <QString>

namespace zelkora {

class CZelkoraDoc;

// Opening a project as long work: the entries are read on a worker, with "n von m" as they
// come, and handed to the document in one step at the end, so that a cancelled or failed
// opening leaves the document as it was (empty: it was made new before) and writes nothing.
class ProjectLoad : public Job
{
public:
    // doc: where the entries go, on the owning thread; it should be empty. withStamp: make
    // the file's stamp too (see stamp()).
    ProjectLoad(CZelkoraDoc& doc, QString path, bool withStamp = false);

    QString title() const override;
    void run(JobContext& context) override;

    // After the run: why the file could not be read ("" when it was, or when cancelled).
    const QString& errorText() const { return m_error; }
    // After the run: the entries are in the document and it has the project's path.
    bool succeeded() const { return m_done; }
    // After a run that succeeded: the file's stamp, made beside the reading (hashing a large
    // project takes a core for a while, which the window's thread then need not give).
    const FileStamp& stamp() const { return m_stamp; }

private:
    CZelkoraDoc& m_doc;
    QString m_path;
    QString m_error;
    FileStamp m_stamp;
    bool m_withStamp = false;
    bool m_done = false;
};

} // namespace zelkora
