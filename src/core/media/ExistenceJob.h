#pragma once

#include "jobs/Job.h"

#include <QString>
#include <functional>
#include <vector>

namespace zelkora {

class CListData;
class CZelkoraDoc;

// "Test auf Existenz": whether each entry's file can be found, looked up on a worker (a slow
// network share must not hold the window) and stored in batches on the owning thread into the
// entries still in the project with that path, so that rows turn red as the check goes.
class ExistenceJob : public Job
{
public:
    ExistenceJob(CZelkoraDoc& doc, const std::vector<CListData*>& entries);

    QString title() const override;
    void run(JobContext& context) override;

    // On the owning thread after each batch was stored.
    std::function<void()> onBatch;
    // After the run: how many of the entries' files are missing.
    int missing() const { return m_missing; }

private:
    // The folder and the name as shared texts: a million entries cost the window no million
    // joined paths before the worker starts; the worker joins them a batch at a time.
    struct Item
    {
        CListData* entry;
        QString directory;
        QString name;
    };

    CZelkoraDoc& m_doc;
    std::vector<Item> m_items;
    int m_missing = 0;
};

} // namespace zelkora
