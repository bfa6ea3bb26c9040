#pragma once

#include "ThumbnailMaker.h"
#include "jobs/Job.h"

#include <QStringList>
#include <atomic>
#include <functional>
#include <vector>

namespace zelkora {

class CListData;
class CVlcLibrary;
class CZelkoraDoc;

// Thumbnails of entries, made on several workers (a ThumbnailMaker each) and stored in row
// order: the workers get paths and make pictures; each picture is stored on the owning thread,
// and only into an entry that is still in the project with that path (rows removed or a project
// closed during the run are passed over). A cancel lets the file the run is waiting for finish
// (it is stored) and stops the workers' other files at once (they are not).
class ThumbnailJob : public Job
{
public:
    ThumbnailJob(CVlcLibrary* library, CZelkoraDoc& doc, const std::vector<CListData*>& entries,
                 const ThumbnailMaker::Options& options, int workers);

    QString title() const override;
    void run(JobContext& context) override;

    // On the owning thread: file i is the one the run waits for now; file i is done (stored or
    // not).
    std::function<void(int index)> onBegun;
    std::function<void(int index)> onDone;
    // On the owning thread, after a picture was stored into the entry.
    std::function<void(CListData* entry, const QByteArray& jpeg)> onStored;

    int count() const { return int(m_items.size()); }
    int stored() const { return m_stored; }
    // The files that gave no picture (no video in them, broken, missing).
    const QStringList& missed() const { return m_missed; }

private:
    struct Item
    {
        CListData* entry;
        QString path;
        QByteArray jpeg; // the worker's until the item is done
    };

    CVlcLibrary* m_library;
    CZelkoraDoc& m_doc;
    std::vector<Item> m_items;
    ThumbnailMaker::Options m_options;
    int m_workers;
    std::atomic<size_t> m_waiting{0}; // the file the worker thread waits for
    int m_begun = -1;                  // the last file begun on the owning thread
    int m_stored = 0;
    QStringList m_missed;
};

} // namespace zelkora
