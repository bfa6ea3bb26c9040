#pragma once

#include "StoryboardCache.h"
#include "jobs/Job.h"

#include <QSize>
#include <QStringList>
#include <functional>
#include <vector>

namespace zelkora {

class CListData;

// Storyboards of entries, made on several workers (a StoryboardMaker each) and kept in the
// cache: nothing of an entry changes, so the workers store what they make themselves. Entries
// whose storyboard is kept and still matches the file are passed over unless every one is to be
// made again. Entries without a reachable file keep what the cache holds. A cancel stops the
// files under way; what was stored stays.
class StoryboardJob : public Job
{
public:
    struct Options
    {
        QSize size{80, 45};
        int frames = 8;
        bool again = false; // make every storyboard again, kept or not
    };

    // owner: the catalogue's path (empty for one not saved yet). The entries are read here, on
    // the owning thread.
    StoryboardJob(StoryboardCache& cache, const std::vector<CListData*>& entries, const QString& owner,
                  const Options& options, int workers);

    QString title() const override;
    void run(JobContext& context) override;

    int count() const { return int(m_items.size()); }
    int made() const { return m_made; }
    // The files that gave no frame (not reachable, no video, broken).
    const QStringList& missed() const { return m_missed; }

    // On the owning thread, after the storyboard of an entry was kept.
    std::function<void(CListData* entry, const Storyboard& board)> onStored;

private:
    struct Item
    {
        CListData* entry;
        StoryboardCache::Key key;
        QString path;
        Storyboard board;    // the worker's until the item is done
        bool kept = false;   // already current: passed over
        bool stored = false;
    };

    StoryboardCache& m_cache;
    std::vector<Item> m_items;
    QString m_owner;
    Options m_options;
    int m_workers;
    int m_made = 0;
    QStringList m_missed;
};

} // namespace zelkora
