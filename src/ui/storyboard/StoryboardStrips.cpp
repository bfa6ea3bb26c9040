/*
 * Loads storyboard frames on a single worker thread and keeps them as pixmaps by entry address.
 * The first strip() call for an entry marks it as loading and queues the reading; take() later
 * fills it in on the object's own thread and emits loaded(). A generation number ties each result
 * to the request it belongs to, so results for dropped strips are ignored.
 */
#include "StoryboardStrips.h"

#include "model/CListData.h"
#include "storyboard/StoryboardCache.h"

#include <QCoreApplication>
#include <QPointer>

namespace zelkora {

StoryboardStrips::StoryboardStrips(StoryboardCache& cache, QObject* parent) : QObject(parent), m_cache(cache)
{
    m_pool.setMaxThreadCount(1);
}

StoryboardStrips::~StoryboardStrips()
{
    // Queued readings are discarded and the running one is awaited, because it still uses this
    // object and the cache.
    m_pool.clear();
    m_pool.waitForDone();
}

const std::vector<QPixmap>* StoryboardStrips::strip(const CListData& entry, const QString& owner)
{
    const auto it = m_strips.constFind(&entry);
    if (it != m_strips.constEnd())
        return it->loading ? nullptr : &it->frames;
    // The new entry starts as loading, so repeated paints do not queue it again. A returned
    // pointer leads into the hash and must not be kept across calls that change it.
    Strip& fresh = m_strips[&entry];
    fresh.generation = ++m_generation;
    // What the reading needs is taken here: the entry itself is never touched on the worker.
    const StoryboardCache::Key key = StoryboardCache::keyOf(entry);
    QPointer<StoryboardStrips> self(this);
    m_pool.start([this, self, key, owner, cell = m_cell, generation = fresh.generation, entry = &entry] {
        std::vector<QImage> frames;
        if (const auto board = m_cache.load(key, owner)) {
            for (const auto& f : board->frames) {
                QImage picture = QImage::fromData(f.jpeg, "JPEG");
                if (!picture.isNull())
                    frames.push_back(picture.size() == cell ? picture
                                                            : picture.scaled(cell, Qt::IgnoreAspectRatio,
                                                                             Qt::SmoothTransformation));
            }
        }
        QMetaObject::invokeMethod(
            this, [self, entry, generation, frames = std::move(frames)] {
                if (self)
                    self->take(entry, generation, frames);
            },
            Qt::QueuedConnection);
    });
    return nullptr;
}

void StoryboardStrips::take(const CListData* entry, quint64 generation, const std::vector<QImage>& frames)
{
    // If generation 3 is cleared while loading and asked for again as generation 4, the late
    // result 3 is dropped here.
    const auto it = m_strips.find(entry);
    if (it == m_strips.end() || it->generation != generation)
        return; // dropped or asked again meanwhile
    it->loading = false;
    it->frames.clear();
    // Converted here because QPixmap belongs to the GUI thread; the worker handles QImage.
    for (const QImage& f : frames)
        it->frames.push_back(QPixmap::fromImage(f));
    Q_EMIT loaded(entry);
}

void StoryboardStrips::setCellSize(QSize cell)
{
    if (cell == m_cell)
        return;
    m_cell = cell;
    clear();
}

void StoryboardStrips::keepOnly(const QSet<const CListData*>& entries)
{
    for (auto it = m_strips.begin(); it != m_strips.end();)
        it = entries.contains(it.key()) ? std::next(it) : m_strips.erase(it);
}

void StoryboardStrips::forget(const CListData* entry) { m_strips.remove(entry); }

void StoryboardStrips::clear() { m_strips.clear(); }

void StoryboardStrips::waitForLoads()
{
    // The worker has then posted its results, but take() runs only when those events are
    // delivered.
    m_pool.waitForDone();
    QCoreApplication::sendPostedEvents(this);
}

} // namespace zelkora
