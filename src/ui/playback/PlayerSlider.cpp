#include "PlayerSlider.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionSlider>

namespace zelkora {

PlayerSlider::PlayerSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent)
{
    setMinimumHeight(16);
}

void PlayerSlider::paintEvent(QPaintEvent*)
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    const int channelHeight = 6;
    const QRect channel(2, height() / 2 - channelHeight / 2, width() - 4, channelHeight);
    painter.setPen(QColor(128, 128, 128));
    painter.setBrush(QColor(200, 0, 0));
    painter.drawRect(channel);
    // Blue up to the middle of the thumb: the part already played (or the volume).
    QRect done = channel.adjusted(1, 1, 0, 0);
    done.setRight(std::clamp(handle.center().x(), channel.left(), channel.right()));
    painter.fillRect(done, QColor(0, 0, 200));

    // The thumb: a small knob with a light top, drawn here rather than taken from a picture.
    const QRectF knob(handle.center().x() - 5.5, height() / 2.0 - 7.5, 11, 15);
    QLinearGradient metal(knob.topLeft(), knob.bottomLeft());
    metal.setColorAt(0.0, QColor(250, 250, 250));
    metal.setColorAt(0.5, QColor(190, 190, 195));
    metal.setColorAt(1.0, QColor(120, 120, 130));
    painter.setPen(QColor(70, 70, 80));
    painter.setBrush(isEnabled() ? QBrush(metal) : QBrush(QColor(200, 200, 200)));
    painter.drawRoundedRect(knob, 3, 3);
    if (hasFocus()) {
        painter.setPen(QPen(palette().highlight(), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void PlayerSlider::mousePressEvent(QMouseEvent* event)
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    if (event->button() == Qt::LeftButton && !handle.contains(event->position().toPoint())) {
        const QRect groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
        const int span = std::max(1, groove.width() - handle.width());
        const int x = int(event->position().x()) - groove.left() - handle.width() / 2;
        const int value = QStyle::sliderValueFromPosition(minimum(), maximum(), x, span, option.upsideDown);
        setSliderPosition(value);
        Q_EMIT sliderMoved(value); // seeks, as a drag would
    }
    // The thumb is under the mouse now: holding the button drags it on.
    QSlider::mousePressEvent(event);
}

} // namespace zelkora
