#pragma once

#include "NfoFile.h"
#include "jobs/Job.h"

#include <QStringList>
#include <functional>
#include <vector>

namespace zelkora {

class CListData;
class CZelkoraDoc;

// Texts from NFO files into entries: each entry's NFO beside its video (or, with a folder, the
// one there under the video's name) is read on the worker; its texts go into the entry on the
// owning thread, only into empty fields unless overwrite, and only while the entry is still in
// the project with that file.
class NfoImportJob : public Job
{
public:
    NfoImportJob(CZelkoraDoc& doc, const std::vector<CListData*>& entries, const QString& folder, bool overwrite);

    QString title() const override;
    void run(JobContext& context) override;

    // On the owning thread, after an entry's fields changed.
    std::function<void(CListData* entry)> onChanged;

    int changed() const { return m_changed; }
    int found() const { return m_found; }
    // "path: reason" of NFO files that could not be read.
    const QStringList& failed() const { return m_failed; }

private:
    struct Item
    {
        CListData* entry;
        QString path; // the video
        QString nfo;
    };
    CZelkoraDoc& m_doc;
    std::vector<Item> m_items;
    bool m_overwrite;
    int m_changed = 0;
    int m_found = 0;
    QStringList m_failed;
};

} // namespace zelkora
