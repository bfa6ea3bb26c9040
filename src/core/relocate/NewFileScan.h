#pragma once

#include "extras/CFileTypenDataArray.h"
#include "jobs/Job.h"

#include <QString>
#include <vector>

namespace zelkora {

class CZelkoraDoc;

// New videos in folders the catalogue knows: the folders that hold entries are listed (not
// their sub-folders), and the video files and DVD folders in them that no entry names come
// back, folder by folder. A folder on a volume that is not mounted, or one that is gone, is
// named as not reachable and never taken for an empty one.
class NewFileScan : public Job
{
public:
    struct Folder
    {
        QString path;
        QString unreachable; // why it was not read; empty when it was
        std::vector<std::pair<QString, bool>> found; // path, DVD folder
    };

    // The folders are taken from the document here, on the owning thread.
    NewFileScan(CZelkoraDoc& doc, CFileTypenDataArray types);

    QString title() const override;
    void run(JobContext& context) override;

    // On the owning thread after the run: every folder, in path order.
    const std::vector<Folder>& folders() const { return m_folders; }
    int newCount() const;

private:
    CZelkoraDoc& m_doc;
    CFileTypenDataArray m_types;
    std::vector<Folder> m_folders;
};

} // namespace zelkora
