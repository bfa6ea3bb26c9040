#pragma once

#include <QTableView>

class QMimeData;

namespace zelkora {

// The list control of the catalogue: a table view that drags the marked rows out (copy only)
// and takes dropped entries and files, but never its own drag.
class CatalogTableView : public QTableView
{
    Q_OBJECT
public:
    explicit CatalogTableView(QWidget* parent = nullptr);

    bool isDragSource() const { return m_isDragSource; }
    // Set while a drag started here is under way: the list then refuses its own drop.
    void setDragSource(bool on) { m_isDragSource = on; }
    bool acceptsDrop(const QMimeData* data) const { return !m_isDragSource && canTake(data); }
    // Whether a drop of this data would be taken: the program's entries or a file list.
    static bool canTake(const QMimeData* data);
    // The text an empty list shows in its middle (plain text, no hint when empty).
    void setEmptyHint(const QString& text);
    const QString& emptyHint() const { return m_emptyHint; }

Q_SIGNALS:
    void dropped(const QMimeData* data);

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_emptyHint;
    static constexpr int kDragDistance = 20;
    bool m_isDragSource = false;
    QPoint m_pressPoint;
};

} // namespace zelkora
