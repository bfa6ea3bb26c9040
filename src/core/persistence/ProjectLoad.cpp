#include "ProjectLoad.h"

#include "ProjectReader.h"
#include "jobs/JobContext.h"
#include "model/CZelkoraDoc.h"

#include <future>
#include <vector>

namespace zelkora {

namespace {

// Progress is told every so many entries: often enough for a smooth bar, seldom enough to
// cost nothing.
constexpr int kProgressStep = 16384;

} // namespace

ProjectLoad::ProjectLoad(CZelkoraDoc& doc, QString path, bool withStamp)
    : m_doc(doc), m_path(std::move(path)), m_withStamp(withStamp)
{
}

QString ProjectLoad::title() const { return QStringLiteral("Projekt öffnen"); }

void ProjectLoad::run(JobContext& context)
{
    std::future<FileStamp> stamp;
    if (m_withStamp)
        stamp = std::async(std::launch::async, [path = m_path] { return FileStamp::of(path); });
    ProjectReader reader;
    // Shared, since a step must be copyable; it is the only owner once handed over.
    auto read = std::make_shared<std::vector<std::unique_ptr<CListData>>>();
    auto& entries = *read;
    if (reader.open(m_path)) {
        const int total = reader.count();
        context.progress(0, total, m_path);
        // The count is the file's word: a damaged one must not reserve more than the file holds.
        entries.reserve(size_t(std::min(total, 1 << 20)));
        while (auto e = reader.next()) {
            entries.push_back(std::move(e));
            if (entries.size() % kProgressStep == 0) {
                if (context.cancelled())
                    return;
                context.progress(int(entries.size()), total, m_path);
            }
        }
    }
    const QString error = reader.errorText();
    context.apply([this, &context, error, read, stamp = stamp.valid() ? stamp.get() : FileStamp()] {
        // A cancel that came after the last entry was read still wins: the user asked for an
        // empty project, and gets one.
        if (context.cancelled())
            return;
        if (!error.isEmpty()) {
            m_error = error;
            return;
        }
        m_doc.allEntries.reserve(m_doc.allEntries.size() + read->size());
        for (auto& e : *read)
            m_doc.adoptEntry(std::move(e));
        m_doc.setPathName(m_path);
        m_doc.setModifiedFlag(false);
        m_stamp = stamp;
        m_done = true;
    });
}

} // namespace zelkora
