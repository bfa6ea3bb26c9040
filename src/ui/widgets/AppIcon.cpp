/*
 * Paints the program's picture in a fixed 64 x 64 coordinate space scaled to the size asked for,
 * and gathers seven such pixmaps into one icon.
 */
#include "AppIcon.h"

#include <QPainter>
#include <QPainterPath>

namespace zelkora {

QPixmap AppIcon::pixmap(int size)
{
    QPixmap pm(size, size);
    // A new pixmap has undefined content, so the area around the card must be cleared.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // At size 16 the factor is 0.25, which makes the 52 units wide card 13 pixels wide.
    p.scale(size / 64.0, size / 64.0);
    // The card.
    p.setPen(QPen(QColor(40, 60, 90), 2));
    p.setBrush(QColor(245, 240, 225));
    p.drawRoundedRect(QRectF(6, 10, 52, 44), 5, 5);
    // The film strip across it.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(35, 45, 60));
    p.drawRect(QRectF(6, 22, 52, 20));
    p.setBrush(QColor(245, 240, 225));
    for (int i = 0; i < 6; ++i) {
        // The last hole starts at 9 + 5 * 8.5 = 51.5 and ends at 55.5, still inside the strip,
        // which ends at 58.
        p.drawRect(QRectF(9 + i * 8.5, 24, 4, 3));
        p.drawRect(QRectF(9 + i * 8.5, 37, 4, 3));
    }
    p.setBrush(QColor(230, 120, 40));
    p.drawRect(QRectF(14, 28, 14, 8));
    p.setBrush(QColor(80, 160, 210));
    p.drawRect(QRectF(32, 28, 14, 8));
    // Two lines of writing on the card.
    p.setBrush(QColor(120, 130, 150));
    p.drawRect(QRectF(12, 14, 30, 3));
    p.drawRect(QRectF(12, 47, 22, 3));
    return pm;
}

QIcon AppIcon::icon()
{
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(pixmap(size));
    return icon;
}

} // namespace zelkora
