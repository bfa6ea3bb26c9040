/*
 * Draws list cells in two passes: the style paints the cell without its text, then the text is
 * painted on top with its own inset and ellipsis. Drawing and measuring share kInset, so a column
 * as wide as cellWidth() shows its text uncut.
 */
#include "CatalogRowDelegate.h"

#include "CatalogListModel.h"
#include "widgets/VisualStyle.h"

#include <QApplication>
#include <QPainter>

namespace zelkora {

const QColor CatalogRowDelegate::kMissingColor(255, 128, 128);

void CatalogRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString text = opt.text;
    // The style would otherwise draw the text as well, and it would appear twice.
    opt.text.clear();
    const bool selected = opt.state & QStyle::State_Selected;
    // A marked row skips the red, so its highlight wins over the missing state.
    if (!selected && index.data(CatalogListModel::MissingRole).toBool())
        opt.backgroundBrush = VisualStyle::warningRed(opt.palette);
    // Marked rows keep their highlight when the list loses the focus.
    if (selected)
        opt.palette.setCurrentColorGroup(QPalette::Active);
    const QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);

    // A cell 100 pixels wide leaves 88 for the text, and the ellipsis is fitted to that width.
    const QRect textRect = opt.rect.adjusted(kInset, 0, -kInset, 0);
    const QString shown = opt.fontMetrics.elidedText(text, Qt::ElideRight, textRect.width());
    painter->save();
    painter->setPen(opt.palette.color(QPalette::Active, selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(textRect, int(opt.displayAlignment) | Qt::TextSingleLine, shown);
    painter->restore();
}

// A text 50 pixels wide needs 50 + 12 + 2 = 64. Only the first 1000 characters are measured, which
// bounds the work for very long texts.
int CatalogRowDelegate::cellWidth(const QFontMetrics& fm, const QString& text)
{
    // The insets, and one pixel each for the grid line and for rounding of the text width.
    return fm.horizontalAdvance(text.left(1000)) + 2 * kInset + 2;
}

QSize CatalogRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return {cellWidth(option.fontMetrics, index.data(Qt::DisplayRole).toString()),
            option.fontMetrics.height() + 6};
}

} // namespace zelkora
