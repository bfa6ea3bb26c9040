/*
 * Draws the thumbnails of the shown entries as a scrollable grid and turns mouse input into list
 * clicks, drags and storyboard scrubbing. ThumbnailGrid does the geometry; the scroll bar's value
 * is the first grid row in view, from which painting and hit testing work out the list row.
 * Thumbnails are decoded on demand into m_cache, while storyboard frames come from
 * StoryboardStrips, which reads them in the background and triggers a repaint when they are ready.
 * Broadcasts tell the pane when rows, marks or pictures change, and both stores are keyed by entry
 * address, so they are emptied when the list is reset.
 */
#include "CThumbnailPane.h"

#include "widgets/CatalogList.h"

#include "model/BroadcastRecord.h"
#include "model/CListData.h"
#include "model/CZelkoraDoc.h"
#include "storyboard/Storyboard.h"
#include "storyboard/StoryboardCache.h"
#include "storyboard/StoryboardCommands.h"
#include "storyboard/StoryboardStrips.h"
#include "app/SettingsStore.h"

#include <QDir>
#include <QDockWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

namespace zelkora {

namespace {

const QColor kPlaceholder(0x80, 0x80, 0xFF);

} // namespace

CThumbnailPane::CThumbnailPane(const PaneContext& context, QWidget* parent)
    : QWidget(parent), m_context(context), m_scroll(new QScrollBar(Qt::Vertical, this)),
      m_strips(new StoryboardStrips(StoryboardCommands::cache(context.settings), this))
{
    connect(m_strips, &StoryboardStrips::loaded, this, [this] { update(); });
    setObjectName(QStringLiteral("thumbnailPane"));
    // Without tracking, Qt sends move events only while a button is held, and neither the
    // scrubbing nor the path display would follow a free pointer.
    setMouseTracking(true);
    setMinimumSize(100, 60);
    m_grid.scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    connect(m_scroll, &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
}

PaneContent CThumbnailPane::create(const PaneContext& context, QDockWidget* dock)
{
    auto* pane = new CThumbnailPane(context, dock);
    // m_visible starts as false, so list changes and marks are passed over until the dock reports
    // the pane as visible.
    QObject::connect(dock, &QDockWidget::visibilityChanged, pane, &CThumbnailPane::setPaneVisible);
    return {pane, pane};
}

int CThumbnailPane::rowCount() const
{
    return m_context.doc ? int(m_context.doc->shownEntries.size()) : 0;
}

int CThumbnailPane::position() const { return m_scroll->value(); }

void CThumbnailPane::setPaneVisible(bool visible)
{
    m_visible = visible;
    if (visible) {
        setUpScrollBar();
        update();
    }
}

int CThumbnailPane::onBroadcast(Msg msg, BroadcastRecord& record)
{
    if (msg == Msg::ZELKORA_RESET_DLG) {
        // Another project (or the list anew): no tile of the last one stays, visible or not
        // (a new entry may even sit where an old one was in memory).
        m_cache.clear();
        m_strips->clear();
        setScrub(-1, -1);
        setUpScrollBar();
        update();
        return 0;
    }
    // Handled before the visibility check, so that a hidden pane does not show the old strip when
    // it comes back.
    if (msg == Msg::ZELKORA_STORYBOARD_CREATED) {
        m_strips->forget(record.entry);
        update();
        return 0;
    }
    if (!m_visible)
        return 0;
    switch (msg) {
    // With 50 rows shown, the decoded pictures are dropped once more than 200 are held. The
    // scrubbed row is an index into the old order and goes as well.
    case Msg::ZELKORA_LISTE_CHANGE:
        // Pictures of entries that left the list go with them now and then.
        if (m_cache.size() > 2 * rowCount() + 100)
            m_cache.clear();
        // Rows came or went: an entry may now live where another did.
        m_strips->clear();
        setScrub(-1, -1);
        setUpScrollBar();
        update();
        break;
    case Msg::ZELKORA_LISTE_MARK:
        // A click in the pane itself must not scroll the grid under the pointer. For other marks
        // the announced entry is looked up; if there is none or it is not shown, row stays -1 and
        // scrollToRow() takes the first marked row.
        if (!m_ownClick) {
            int row = -1;
            if (record.entry && m_context.doc) {
                const auto& rows = m_context.doc->shownEntries;
                const auto it = std::find(rows.begin(), rows.end(), record.entry);
                row = it == rows.end() ? -1 : int(it - rows.begin());
            }
            scrollToRow(row);
        }
        update();
        break;
    case Msg::ZELKORA_THUMBNAIL_CREATED:
        update();
        break;
    default:
        break;
    }
    return 0;
}

void CThumbnailPane::applySize(QSize cell)
{
    // The new cell size has to be in the grid first, since the scroll range is computed from it,
    // and the range has to be set before scrollToRow() uses its maximum.
    m_grid.cell = cell;
    m_cache.clear();
    m_strips->setCellSize(cell);
    setUpScrollBar();
    scrollToRow(-1);
    update();
}

void CThumbnailPane::setUpScrollBar()
{
    m_grid.client = size();
    const int total = m_grid.totalRows(rowCount());
    // With 10 grid rows of which 4 fit completely, the page is 5 and the range 0 to 6, so the last
    // row can be scrolled fully into view. With 4 rows in all the range is 0 to 0 and the bar is
    // disabled.
    const int page = m_grid.fullRows() + 1;
    m_scroll->setGeometry(width() - m_grid.scrollBar, 0, m_grid.scrollBar, height());
    m_scroll->setPageStep(page);
    m_scroll->setRange(0, std::max(0, total - m_grid.fullRows()));
    m_scroll->setEnabled(total >= page);
}

void CThumbnailPane::scrollToRow(int row)
{
    if (row < 0)
        row = m_context.list ? m_context.list->firstMarkedRow() : -1;
    if (row < 0)
        return;
    // The grid decides the new position from the current one and the maximum; an unchanged result
    // leaves the scroll bar alone.
    const int next = m_grid.scrollTo(row, position(), m_scroll->maximum());
    if (next != position())
        m_scroll->setValue(next);
}

void CThumbnailPane::resizeEvent(QResizeEvent*)
{
    setUpScrollBar();
}

QPixmap CThumbnailPane::picture(const CListData& entry)
{
    // The address and length of the JPEG bytes tell whether the entry still has the picture that
    // was decoded. Bytes that cannot be decoded leave a null pixmap, so they are tried again at
    // the next paint.
    Cached& c = m_cache[&entry];
    // A new picture (or a new size) decodes again; an unchanged one is drawn from the cache.
    if (c.bytes != entry.thumbnailData.constData() || c.size != entry.thumbnailData.size() || c.pixmap.isNull()) {
        QPixmap decoded;
        decoded.loadFromData(entry.thumbnailData);
        c = {entry.thumbnailData.constData(), entry.thumbnailData.size(),
             decoded.isNull() ? QPixmap() : decoded.scaled(m_grid.cell, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)};
    }
    return c.pixmap;
}

void CThumbnailPane::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    const int count = rowCount();
    const int cols = m_grid.columns();
    if (!m_context.doc || count == 0 || cols <= 0)
        return;
    // Scroll position times columns gives the first list row in view: position 3 with 5 columns
    // starts at row 15.
    int item = position() * cols;
    QSet<const CListData*> visible;
    const QString project = owner();
    for (int r = 0; r < m_grid.drawnRows(); ++r) {
        for (int c = 0; c < cols && item < count; ++c, ++item) {
            const CListData& entry = *m_context.doc->shownEntries[size_t(item)];
            const QRect cell = m_grid.cellRect(c, r);
            // The storyboards of the cells in view are read ahead, so that the pointer finds
            // them decoded.
            visible.insert(&entry);
            // Called for each drawn cell, scrubbed or not, to start the reading. The pointer is
            // used up before the next call, which may insert into the hash and move its contents.
            const std::vector<QPixmap>* strip = m_strips->strip(entry, project);
            QPixmap pixmap;
            if (item == m_scrubRow && strip && m_scrubFrame >= 0 && m_scrubFrame < int(strip->size()))
                pixmap = (*strip)[size_t(m_scrubFrame)];
            else if (!entry.thumbnailData.isEmpty())
                pixmap = picture(entry);
            if (pixmap.isNull())
                painter.fillRect(cell, kPlaceholder); // no picture, or one that cannot be read
            else
                painter.drawPixmap(cell.topLeft(), pixmap);
            if (m_context.list && m_context.list->isRowMarked(item)) {
                painter.setPen(QPen(Qt::red, 4));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(cell);
            }
        }
    }
    // Must come after the loop, when the set holds all cells in view. Strips scrolled out of view
    // are released, and a result still being read for them is discarded.
    m_strips->keepOnly(visible);
}

QString CThumbnailPane::owner() const
{
    return StoryboardCache::ownerOf(m_context.doc ? m_context.doc->pathName() : QString());
}

QRect CThumbnailPane::cellOfRow(int row) const
{
    const int cols = m_grid.columns();
    if (row < 0 || cols <= 0)
        return {};
    // Row 17 with 5 columns at position 2 lies in column 2, drawn row 1. A row scrolled out of
    // view gives a rectangle outside the visible rows.
    return m_grid.cellRect(row % cols, row / cols - position());
}

void CThumbnailPane::setScrub(int row, int frame)
{
    if (row == m_scrubRow && frame == m_scrubFrame)
        return;
    // The old cell is repainted too, otherwise its storyboard frame would stay on screen after the
    // pointer has moved on.
    if (m_scrubRow >= 0)
        update(cellOfRow(m_scrubRow));
    m_scrubRow = row;
    m_scrubFrame = frame;
    if (row >= 0)
        update(cellOfRow(row));
}

void CThumbnailPane::leaveEvent(QEvent*)
{
    setScrub(-1, -1);
}

int CThumbnailPane::rowAt(QPoint point) const
{
    return m_grid.hitTest(point, position(), rowCount());
}

void CThumbnailPane::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Kept for every left press, even beside the pictures, because mouseMoveEvent() measures the
    // drag distance from it.
    m_pressPoint = event->position().toPoint();
    const int row = rowAt(m_pressPoint);
    if (row < 0 || !m_context.list)
        return;
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    // Shift wins when both keys are held, so the list is never given both flags.
    const bool ctrl = (event->modifiers() & Qt::ControlModifier) && !shift;
    // Marks broadcast while the list handles this click find the flag set and do not scroll the
    // pane.
    m_ownClick = true;
    m_context.list->clickRow(row, shift, ctrl);
    m_ownClick = false;
    update();
}

void CThumbnailPane::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A double click does nothing here: it is no second click (Ctrl would toggle twice).
    event->accept();
}

void CThumbnailPane::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    const int row = rowAt(at);
    // The frame under the pointer, from what is decoded already.
    int frame = -1;
    // While the left button is held the frame stays -1, so a drag shows the plain thumbnail. A
    // strip that is null (still loading) or empty (none stored) leaves it at -1 as well.
    if (row >= 0 && !(event->buttons() & Qt::LeftButton)) {
        const std::vector<QPixmap>* strip = m_strips->strip(*m_context.doc->shownEntries[size_t(row)], owner());
        if (strip && !strip->empty()) {
            const QRect cell = cellOfRow(row);
            // The position is passed relative to the cell: with a cell from x = 160, 80 wide, a
            // pointer at 200 is 40 of 80.
            frame = Storyboard::indexAt(at.x() - cell.left(), cell.width(), int(strip->size()));
        }
    }
    setScrub(frame >= 0 ? row : -1, frame);
    if (m_context.showPath)
        m_context.showPath(row >= 0 ? QDir::toNativeSeparators(m_context.doc->shownEntries[size_t(row)]->fullPath())
                                    : QString());
    // A small wobble while clicking is no drag: only beyond 20 pixels, as in the list.
    const QPoint moved = at - m_pressPoint;
    // Either direction is enough, and exactly 20 pixels is not yet a drag. After a drag the press
    // point moves to the pointer, so the next one needs the full distance again.
    const bool far = std::abs(moved.x()) > DragDistance || std::abs(moved.y()) > DragDistance;
    if ((event->buttons() & Qt::LeftButton) && far && m_context.list && m_context.list->markedCount() > 0) {
        m_context.list->dragMarked(this);
        m_pressPoint = at;
    }
}

void CThumbnailPane::wheelEvent(QWheelEvent* event)
{
    // Small steps of fine wheels and touchpads add up here: three of 40 make one row.
    m_wheel += event->angleDelta().y();
    if (std::abs(m_wheel) < 120)
        return;
    // Turning up gives a positive sum and a smaller position: 120 moves one row up, -240 two rows
    // down. A remainder below 120 is dropped with the reset. The maximum is never negative, as
    // clamp() requires.
    const int next = std::clamp(position() + m_wheel / -120, 0, m_scroll->maximum());
    m_wheel = 0;
    m_scroll->setValue(next);
}

} // namespace zelkora
