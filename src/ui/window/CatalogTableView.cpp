/*
 * Adds drag and drop, a steadier click and an empty-list hint to a table view. The drop handlers
 * don't call the base class, so the model takes no part in drops: data that passes acceptsDrop()
 * goes out through the dropped signal and the receiver decides what to do with it. While a drag
 * from this list runs, a flag makes the same handlers refuse it.
 */
#include "CatalogTableView.h"

#include "persistence/ClipboardFormat.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMouseEvent>
#include <QMimeData>
#include <QPainter>

namespace zelkora {

CatalogTableView::CatalogTableView(QWidget* parent) : QTableView(parent)
{
    setDragEnabled(true);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::CopyAction);
    // The dropped signal carries no row, so an indicator between rows would promise a position
    // that isn't used.
    setDropIndicatorShown(false);
}

bool CatalogTableView::canTake(const QMimeData* data)
{
    return data && (data->hasFormat(ClipboardFormat::mimeType()) || data->hasUrls());
}

// The base call returns only when the drag has ended, so the flag covers the whole drag, including
// a drop back onto this list.
void CatalogTableView::startDrag(Qt::DropActions)
{
    setDragSource(true);
    QTableView::startDrag(Qt::CopyAction);
    setDragSource(false);
}

void CatalogTableView::dragEnterEvent(QDragEnterEvent* event)
{
    if (acceptsDrop(event->mimeData())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void CatalogTableView::dragMoveEvent(QDragMoveEvent* event)
{
    if (acceptsDrop(event->mimeData())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void CatalogTableView::dropEvent(QDropEvent* event)
{
    if (!acceptsDrop(event->mimeData())) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // The data belongs to the drag, so a receiver has to use it during this call and not keep the
    // pointer.
    Q_EMIT dropped(event->mimeData());
}

void CatalogTableView::mousePressEvent(QMouseEvent* event)
{
    m_pressPoint = event->position().toPoint();
    QTableView::mousePressEvent(event);
}

// The distance is the sum of both axes: 12 right and 7 down make 19 and are swallowed, 12 and 8
// make 20 and reach the base class.
void CatalogTableView::mouseMoveEvent(QMouseEvent* event)
{
    // A drag starts only after 20 pixels, so that a slightly shaky click stays a click.
    if ((event->buttons() & Qt::LeftButton)
        && (event->position().toPoint() - m_pressPoint).manhattanLength() < kDragDistance)
        return;
    QTableView::mouseMoveEvent(event);
}

void CatalogTableView::setEmptyHint(const QString& text)
{
    if (m_emptyHint == text)
        return;
    m_emptyHint = text;
    viewport()->update();
}

void CatalogTableView::paintEvent(QPaintEvent* event)
{
    // The base class paints first, so the hint lands on top of the empty area.
    QTableView::paintEvent(event);
    if (m_emptyHint.isEmpty() || !model() || model()->rowCount() > 0)
        return;
    // A newcomer's first look: how videos come into the list.
    QPainter painter(viewport());
    QColor colour = palette().color(QPalette::PlaceholderText);
    painter.setPen(colour);
    const QRect area = viewport()->rect().adjusted(20, 20, -20, -20);
    painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, m_emptyHint);
}

} // namespace zelkora
