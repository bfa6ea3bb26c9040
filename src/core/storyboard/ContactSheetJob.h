#pragma once

#include "ContactSheet.h"
#include "StoryboardCache.h"
#include "jobs/Job.h"

#include <QSize>
#include <QStringList>
#include <vector>

namespace zelkora {

class CListData;

// Contact sheets of entries into a folder, one file each: the storyboard kept in the cache when
// it has the frames asked for, else made from the file (and kept). A file already in the folder
// is never overwritten: the new sheet gets a free name beside it (" (2)"). A cancel stops after
// the sheet under way.
class ContactSheetJob : public Job
{
public:
    struct Options
    {
        QSize size{240, 135}; // of each frame
        int frames = 8;
        int columns = ContactSheet::kDefaultColumns;
        QString format = QStringLiteral("jpg"); // or "png"
        ContactSheet::Look look;
    };

    ContactSheetJob(StoryboardCache& cache, const std::vector<CListData*>& entries, const QString& owner,
                    const QString& folder, const Options& options, int workers);

    QString title() const override;
    void run(JobContext& context) override;

    int count() const { return int(m_items.size()); }
    const QStringList& written() const { return m_written; }
    // Entries without a sheet: no frames kept and the file not reachable or without a picture,
    // or the sheet could not be written.
    const QStringList& missed() const { return m_missed; }

private:
    struct Item
    {
        StoryboardCache::Key key;
        QString path;
        QStringList header;
        QString target;
        bool written = false; // the worker's until the item is done
    };
    QString freeName(const QString& wanted, QStringList& taken) const;

    StoryboardCache& m_cache;
    std::vector<Item> m_items;
    QString m_owner;
    Options m_options;
    int m_workers;
    QStringList m_written;
    QStringList m_missed;
};

} // namespace zelkora
