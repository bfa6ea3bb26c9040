#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>

namespace zelkora {

class CVlcLibrary;

// One libvlc instance with one media player. Used on the window's thread only.
class CVlcEngine
{
public:
    CVlcEngine() = default;
    ~CVlcEngine() { release(); }
    CVlcEngine(const CVlcEngine&) = delete;
    CVlcEngine& operator=(const CVlcEngine&) = delete;

    // Releases the old player and instance, then makes new ones with these arguments; true when
    // the engine is complete (instance, player and event manager).
    bool open(CVlcLibrary& library, const QList<QByteArray>& arguments);
    // The file becomes the player's media (parsed first; released right after it was set).
    void loadMedia(const QString& path);
    // libvlc's answer: 0 done, -1 failed. Width and height 0 keep the picture's size.
    int takeSnapshot(const QString& path, unsigned width, unsigned height);
    // The player and the instance, each when present.
    void release();

    bool isComplete() const { return m_instance && m_player && m_events; }
    CVlcLibrary* library() const { return m_library; }
    void* player() const { return m_player; }
    QString path() const { return m_path; }

    uint32_t videoWindow = 0;
    int volume = 100; // what the user chose, 0..200
    int muted = 0;

private:
    CVlcLibrary* m_library = nullptr;
    void* m_instance = nullptr;
    void* m_player = nullptr;
    void* m_events = nullptr;
    QString m_path;
};

} // namespace zelkora
