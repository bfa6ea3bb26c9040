#include "CatalogTableView.h"

#include "persistence/ClipboardFormat.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMouseEvent>
#include <QMimeData>

namespace zelkora {

CatalogTableView::CatalogTableView(QWidget* parent) : QTableView(parent)
{
    setDragEnabled(true);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::CopyAction);
    setDropIndicatorShown(false);
}

bool CatalogTableView::canTake(const QMimeData* data)
{
    return data && (data->hasFormat(ClipboardFormat::mimeType()) || data->hasUrls());
}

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
    Q_EMIT dropped(event->mimeData());
}

void CatalogTableView::mousePressEvent(QMouseEvent* event)
{
    m_pressPoint = event->position().toPoint();
    QTableView::mousePressEvent(event);
}

void CatalogTableView::mouseMoveEvent(QMouseEvent* event)
{
    // A drag starts only after 20 pixels, so that a slightly shaky click stays a click.
    if ((event->buttons() & Qt::LeftButton)
        && (event->position().toPoint() - m_pressPoint).manhattanLength() < kDragDistance)
        return;
    QTableView::mouseMoveEvent(event);
}

} // namespace zelkora
