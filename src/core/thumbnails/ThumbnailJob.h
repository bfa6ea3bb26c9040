#pragma once

#include "ThumbnailMaker.h"
#include "jobs/Job.h"

#include <QStringList>
#include <functional>
#include <vector>

namespace zelkora {

class CListData;
class CVlcLibrary;
class CZelkoraDoc;

// Thumbnails of entries, one file after another: the worker gets paths and makes pictures;
// each picture is stored on the owning thread, and only into an entry that is still in the
// project with that path (rows removed or a project closed during the run are passed over).
// A cancel ends the run after the file in progress.
class ThumbnailJob : public Job
{
public:
    ThumbnailJob(CVlcLibrary& library, CZelkoraDoc& doc, const std::vector<CListData*>& entries,
                 const ThumbnailMaker::Options& options);

    QString title() const override;
    void run(JobContext& context) override;

    // On the owning thread: file i is being read now; file i is done (stored or not).
    std::function<void(int index)> onBegun;
    std::function<void(int index)> onDone;
    // On the owning thread, after a picture was stored into the entry.
    std::function<void(CListData* entry)> onStored;

    int count() const { return int(m_items.size()); }
    int stored() const { return m_stored; }
    // The files that gave no picture (never played, missing, no room for the snapshot).
    const QStringList& missed() const { return m_missed; }

private:
    struct Item
    {
        CListData* entry;
        QString path;
    };

    CVlcLibrary& m_library;
    CZelkoraDoc& m_doc;
    std::vector<Item> m_items;
    ThumbnailMaker::Options m_options;
    int m_stored = 0;
    QStringList m_missed;
};

} // namespace zelkora
