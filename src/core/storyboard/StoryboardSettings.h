#pragma once

#include <QSize>
#include <cstdint>

namespace zelkora {

class SettingsStore;

// What the settings say of storyboards, read in one place for the window and zkat: frames per
// video ("BildfolgeBilder", 8), the cache's limit ("BildfolgenMB", 2048 MB), whether the thumbnail
// run makes them too ("BildfolgeMitMiniaturbild"), and the size of their frames (the thumbnail
// size of the slider, "Slider_ThumbnailSize").
class StoryboardSettings
{
public:
    static int frames(const SettingsStore& settings);
    static int64_t cacheLimit(const SettingsStore& settings);
    static bool withThumbnails(const SettingsStore& settings);
    static QSize frameSize(const SettingsStore& settings);
};

} // namespace zelkora
