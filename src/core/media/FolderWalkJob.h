#pragma once

#include "FileDropList.h"
#include "extras/CFileTypenDataArray.h"
#include "jobs/Job.h"

#include <functional>
#include <vector>

namespace zelkora {

class CZelkoraDoc;

// The walk of dropped, pasted or named files and folders: on a worker, with a count of what was
// found and a cancel between items. The owner adds what was found when the walk is done
// (onAdd, on the owning thread, in the order found); after a cancel nothing is added. With a
// catalogue to compare with, files it holds already are left out and listed in the result.
class FolderWalkJob : public Job
{
public:
    FolderWalkJob(QStringList items, CFileTypenDataArray types);

    QString title() const override;
    void run(JobContext& context) override;
    void finish(bool cancelled) override;

    std::function<void(const QString& path, bool isDvd)> onAdd;
    // Leave out what this catalogue holds already (the same folder and name on the same volume).
    void skipKnownIn(CZelkoraDoc* doc) { m_catalogue = doc; }
    const FileDropList::Result& result() const { return m_result; }

private:
    QStringList m_items;
    CFileTypenDataArray m_types;
    std::vector<std::pair<QString, bool>> m_found;
    FileDropList::Result m_result;
    CZelkoraDoc* m_catalogue = nullptr;
};

} // namespace zelkora
