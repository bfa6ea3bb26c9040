/*
 * Collects the paths in a local list while the walk runs, hands them to the object through the job
 * context, and lets finish report them one by one. The count in the result is that of the walk
 * until finish replaces it with the number passed on.
 */
#include "FolderWalkJob.h"

#include "jobs/JobContext.h"
#include "model/CListData.h"
#include "model/CZelkoraDoc.h"
#include "model/KnownEntries.h"

#include <optional>

namespace zelkora {

FolderWalkJob::FolderWalkJob(QStringList items, CFileTypenDataArray types)
    : m_items(std::move(items)), m_types(std::move(types))
{
}

QString FolderWalkJob::title() const { return QStringLiteral("Ordner werden durchsucht ..."); }

void FolderWalkJob::run(JobContext& context)
{
    std::vector<std::pair<QString, bool>> found;
    FileDropList::Result result = FileDropList::process(
        m_items, m_types,
        [&](const QString& path, bool isDvd) {
            found.emplace_back(path, isDvd);
            context.progress(int(found.size()), 0, path);
        },
        [&] { return context.cancelled(); });
    // Without mutable the captured lists would be const and the moves would copy them.
    context.apply([this, found = std::move(found), result = std::move(result)]() mutable {
        m_found = std::move(found);
        m_result = std::move(result);
    });
}

void FolderWalkJob::finish(bool cancelled)
{
    // What came before a project file in the list is added too, as a drop always did.
    if (cancelled)
        return;
    std::optional<KnownEntries> known;
    if (m_catalogue)
        known.emplace(*m_catalogue);
    int added = 0;
    for (const auto& [path, isDvd] : m_found) {
        if (known) {
            const std::unique_ptr<CListData> probe = isDvd ? m_catalogue->createDvdEntry(path)
                                                           : m_catalogue->createFileEntry(path);
            if (known->contains(*probe)) {
                m_result.alreadyKnown.emplace_back(path, isDvd);
                continue;
            }
            // Remembered at once, so a path named twice in one drop is added once and its second
            // mention lands in alreadyKnown.
            known->add(*probe);
        }
        if (onAdd)
            onAdd(path, isDvd);
        ++added;
    }
    // With 5 found and 2 of them known, the walk's 5 becomes 3.
    m_result.added = added;
}

} // namespace zelkora
