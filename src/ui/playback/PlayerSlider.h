#pragma once

#include <QSlider>

namespace zelkora {

// The seek bar and the volume bar of the players: a red channel in a grey frame, blue up to
// the thumb, and a thumb drawn by the program (a small metal knob). A click into the channel
// moves the thumb there at once (as players do) and goes on as a drag; keys work as on any
// slider.
class PlayerSlider : public QSlider
{
    Q_OBJECT
public:
    explicit PlayerSlider(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

} // namespace zelkora
