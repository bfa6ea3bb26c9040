/*
 * Builds a libvlc instance, its player and the player's event manager in that order, each step
 * needing the one before, and takes them down in reverse. All calls go through the function table
 * of the CVlcLibrary given to open(), which must outlive this object because release() also runs
 * from the destructor.
 */
#include "CVlcEngine.h"

#include "CVlcLibrary.h"
#include "platform/LocalPath.h"

#include <vector>

namespace zelkora {

bool CVlcEngine::open(CVlcLibrary& library, const QList<QByteArray>& arguments)
{
    // Must come before m_library changes: the old player and instance are released through the
    // library that made them.
    release();
    m_library = &library;
    if (!library.isLoaded())
        return false;
    std::vector<const char*> argv;
    for (const QByteArray& a : arguments)
        argv.push_back(a.constData());
    m_instance = library.fn().vlc_new(int(argv.size()), argv.data());
    if (m_instance)
        m_player = library.fn().media_player_new(m_instance);
    if (m_player)
        m_events = library.fn().media_player_event_manager(m_player);
    return isComplete();
}

void CVlcEngine::loadMedia(const QString& path)
{
    if (!m_library || !m_instance || !m_player)
        return;
    const auto& fn = m_library->fn();
    // Names go to libvlc byte for byte as the file system has them.
    void* media = fn.media_new_path(m_instance, LocalPath::encode(path).constData());
    if (media) {
        fn.media_parse(media);
        fn.media_is_parsed(media);
        fn.media_player_set_media(m_player, media);
        // The player holds its own reference once the media is set, so this gives back only ours.
        fn.media_release(media);
    }
    m_path = path;
}

int CVlcEngine::takeSnapshot(const QString& path, unsigned width, unsigned height)
{
    if (!m_library || !m_player)
        return -1;
    return m_library->fn().video_take_snapshot(m_player, 0, LocalPath::encode(path).constData(), width, height);
}

// May be called repeatedly, since the pointers are cleared at the end. With the library unloaded
// its function pointers are null, so nothing is called and the handles are only forgotten.
void CVlcEngine::release()
{
    if (m_library && m_library->isLoaded()) {
        if (m_player)
            m_library->fn().media_player_release(m_player);
        if (m_instance)
            m_library->fn().vlc_release(m_instance);
    }
    m_player = nullptr;
    m_instance = nullptr;
    m_events = nullptr;
}

} // namespace zelkora
