/*
 * Draws and saves contact sheets on several workers while reporting them in entry order. The
 * constructor gathers key, path, header and a reserved target name per entry, so the workers need
 * no CListData. Each worker call fills only its own item's written flag; run waits for that item
 * before it passes the outcome to context.apply, which sorts it into written or missed.
 */
#include "ContactSheetJob.h"

#include "StoryboardMaker.h"
#include "jobs/JobContext.h"
#include "jobs/WorkAhead.h"
#include "model/CListData.h"

#include <QFileInfo>
#include <memory>

namespace zelkora {

ContactSheetJob::ContactSheetJob(StoryboardCache& cache, const std::vector<CListData*>& entries, const QString& owner,
                                 const QString& folder, const Options& options, int workers)
    : m_cache(cache), m_owner(owner), m_options(options), m_workers(std::max(workers, 1))
{
    QStringList taken;
    for (CListData* e : entries) {
        const QString wanted = ContactSheet::fileFor(*e, folder, options.format);
        // An entry without a usable name keeps an empty target; the worker skips it and it ends
        // among the missed.
        m_items.push_back({StoryboardCache::keyOf(*e), e->fullPath(), ContactSheet::headerOf(*e),
                           wanted.isEmpty() ? QString() : freeName(wanted, taken), false});
    }
}

QString ContactSheetJob::freeName(const QString& wanted, QStringList& taken) const
{
    const int dot = wanted.lastIndexOf(QLatin1Char('.'));
    QString name = wanted;
    // The taken list is needed because names are handed out before any sheet is on disk. If
    // "a.mp4.jpg" exists, the first request gets "a.mp4 (2).jpg" and the next "a.mp4 (3).jpg".
    // Numbers are always put into the wanted name, so they do not pile up.
    for (int n = 2; taken.contains(name) || QFileInfo::exists(name); ++n)
        name = wanted.left(dot) + QStringLiteral(" (%1)").arg(n) + wanted.mid(dot);
    taken << name;
    return name;
}

QString ContactSheetJob::title() const { return QStringLiteral("Übersichtsbilder speichern"); }

void ContactSheetJob::run(JobContext& context)
{
    const int total = count();
    WorkAhead work(m_items.size(), std::min(m_workers, std::max(total, 1)), [this, &context]() -> WorkAhead::Worker {
        // The maker belongs to the worker function created here and is reused for its items; the
        // shared pointer keeps it alive and the function copyable.
        auto maker = std::make_shared<StoryboardMaker>(m_options.size, m_options.frames);
        return [this, &context, maker](size_t i) {
            Item& item = m_items[i];
            if (context.cancelled() || item.target.isEmpty())
                return;
            std::optional<Storyboard> board;
            if (m_cache.isCurrent(item.key, item.path, m_options.frames))
                board = m_cache.load(item.key, m_owner);
            // What is kept was made at another size: frames of the sheet's size from the file
            // when it is there, else the kept ones as they are.
            if (QFileInfo(item.path).isFile() && (!board || board->frames.empty()
                                                  || QImage::fromData(board->frames[0].jpeg).size() != m_options.size)) {
                Storyboard made = maker->make(item.path, [&context] { return context.cancelled(); });
                // An empty result leaves the kept frames in place, so a video that gives no
                // pictures can still get a sheet.
                if (!made.isEmpty())
                    board = std::move(made);
            }
            // Checked again after making, so frames cut short by a cancel are not saved as a
            // sheet.
            if (!board || board->isEmpty() || context.cancelled())
                return;
            item.written = ContactSheet::save(ContactSheet::draw(item.header, *board, m_options.columns, m_options.look),
                                              item.target);
        };
    });
    for (int i = 0; i < total && !context.cancelled(); ++i) {
        context.progress(i + 1, total, m_items[size_t(i)].path);
        // The flag may be read only after this wait, as a worker might still be setting it.
        work.waitFor(size_t(i));
        context.apply([this, i, &context] {
            const Item& item = m_items[size_t(i)];
            if (item.written)
                m_written << item.target;
            else if (!context.cancelled())
                m_missed << item.path;
        });
    }
}

} // namespace zelkora
