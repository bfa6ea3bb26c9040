#pragma once

#include <QHash>
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QSet>
#include <QSize>
#include <QThreadPool>
#include <vector>

namespace zelkora {

class CListData;
class StoryboardCache;

// The storyboard frames of the entries a view shows, read from the cache and decoded on a
// worker, scaled to the view's cell: a view asks for an entry's strip while it paints it and
// draws a frame from memory when the pointer moves, without decoding anything then. Only the
// strips of the entries asked for since the last keepOnly() are held.
class StoryboardStrips : public QObject
{
    Q_OBJECT
public:
    StoryboardStrips(StoryboardCache& cache, QObject* parent = nullptr);
    ~StoryboardStrips() override;

    // The frames of the entry's storyboard (empty: none kept), or null while they are read; the
    // first question starts the reading. owner: the catalogue's path.
    const std::vector<QPixmap>* strip(const CListData& entry, const QString& owner);
    // Pictures at another size: every strip is read again.
    void setCellSize(QSize cell);
    // Drops the strips of all other entries.
    void keepOnly(const QSet<const CListData*>& entries);
    // The entry's storyboard changed (or the entry may be another now): read again.
    void forget(const CListData* entry);
    void clear();
    // Waits for every reading under way and takes its result (tests, and a view that must draw
    // now).
    void waitForLoads();

Q_SIGNALS:
    void loaded(const CListData* entry);

private:
    struct Strip
    {
        bool loading = true;
        quint64 generation = 0;
        std::vector<QPixmap> frames;
    };
    void take(const CListData* entry, quint64 generation, const std::vector<QImage>& frames);

    StoryboardCache& m_cache;
    QSize m_cell{80, 45};
    quint64 m_generation = 0;
    QHash<const CListData*, Strip> m_strips;
    QThreadPool m_pool; // last: finished before the strips go
};

} // namespace zelkora
