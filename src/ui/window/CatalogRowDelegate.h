#pragma once

#include <QStyledItemDelegate>

namespace zelkora {

// Paints a cell of the catalogue list: missing files on a red background, the text inset by
// 6 pixels on both sides, on one line, cut with an ellipsis at the end.
class CatalogRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int kInset = 6;
    // The red of missing files in the light looks (see VisualStyle::warningRed).
    static const QColor kMissingColor;

    // The column width that shows this text whole.
    static int cellWidth(const QFontMetrics& fm, const QString& text);

    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace zelkora
