#pragma once

#include "jobs/Job.h"
#include "model/CMediaInfoData.h"

#include <QDateTime>
#include <functional>
#include <vector>

namespace zelkora {

class CListData;
class CZelkoraDoc;

// The list refresh ("Liste wird aktualisiert ..."): for each entry whether its file exists, its
// technical properties (MediaInfo, read on every core) and its date from the file, as the mode
// bits of ListRefresh say. Files are read on workers; each entry is stored on the owning thread
// in order, and only while it is still in the project with that path. A cancel ends the run after
// the files being read.
class MediaAnalysisJob : public Job
{
public:
    MediaAnalysisJob(CZelkoraDoc& doc, const std::vector<CListData*>& entries, int mode, int workers);

    QString title() const override;
    void run(JobContext& context) override;

    // On the owning thread after an entry was stored.
    std::function<void(CListData* entry)> onStored;
    int count() const { return int(m_items.size()); }

private:
    struct Item
    {
        CListData* entry;
        QString path;
        CMediaInfoData record; // as the entry has it: what MediaInfo does not answer stays
    };
    void store(const Item& item, bool exists, const CMediaInfoData& record, const QDateTime& written);

    CZelkoraDoc& m_doc;
    std::vector<Item> m_items;
    int m_mode;
    int m_workers;
};

} // namespace zelkora
