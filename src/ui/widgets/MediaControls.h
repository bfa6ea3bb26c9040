#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

namespace zelkora {

// What a player offers the desktop's media keys and player panels: the standard controls and
// what it plays. A player calls changed() whenever its state, its entry or its position jumps.
class MediaControls
{
public:
    enum class Status { Stopped, Playing, Paused };

    virtual ~MediaControls() = default;
    virtual void playPause() = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stopPlaying() = 0;
    virtual bool canGoNext() const { return false; }
    virtual void next() {}
    virtual bool canGoPrevious() const { return false; }
    virtual void previous() {}
    // Moves by the offset (microseconds, negative back) / to the position.
    virtual void seekMicroseconds(qint64 offset) = 0;
    virtual void setPositionMicroseconds(qint64 position) = 0;

    virtual Status status() const = 0;
    virtual qint64 positionMicroseconds() const = 0;
    virtual qint64 lengthMicroseconds() const = 0;
    // The entry's description or, without one, its file name; empty when nothing is loaded.
    virtual QString title() const = 0;
    // The entry's thumbnail (JPEG), if any.
    virtual QByteArray art() const = 0;

    // Set by whoever shows the player to the desktop.
    std::function<void()> changed;

protected:
    void notifyChanged()
    {
        if (changed)
            changed();
    }
};

} // namespace zelkora
