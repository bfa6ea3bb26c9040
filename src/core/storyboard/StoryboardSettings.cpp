/*
 * Turns stored settings into values the storyboard code can use directly, replacing absent ones by
 * defaults and forcing frames and limit into range.
 */
#include "StoryboardSettings.h"

#include "StoryboardCache.h"
#include "StoryboardMaker.h"
#include "app/SettingsStore.h"
#include "thumbnails/ThumbnailMaker.h"

#include <algorithm>

namespace zelkora {

namespace {

const QString kIni = QString::fromLatin1(SettingsStore::kIni);

} // namespace

int StoryboardSettings::frames(const SettingsStore& settings)
{
    // StoryboardMaker clamps to the same range, but the cache records the number asked for: 200
    // becomes 64 here, so both agree.
    return std::clamp(settings.readInt(kIni, QString::fromLatin1(SettingsStore::kBildfolgeBilder),
                                       StoryboardMaker::kDefaultFrames),
                      1, StoryboardMaker::kMaxFrames);
}

int64_t StoryboardSettings::cacheLimit(const SettingsStore& settings)
{
    const int megabytes = settings.readInt(kIni, QString::fromLatin1(SettingsStore::kBildfolgenMB),
                                           int(StoryboardCache::kDefaultLimit >> 20));
    // Widened before the shift, since 2048 MB is 2147483648 bytes, one more than a 32-bit int
    // holds. Zero or less becomes 1 MB.
    return int64_t(std::max(megabytes, 1)) << 20;
}

bool StoryboardSettings::withThumbnails(const SettingsStore& settings)
{
    return settings.readInt(kIni, QString::fromLatin1(SettingsStore::kBildfolgeMitMiniaturbild), 0) != 0;
}

QSize StoryboardSettings::frameSize(const SettingsStore& settings)
{
    return ThumbnailMaker::sizeForStep(settings.readInt(kIni, QStringLiteral("Slider_ThumbnailSize"), 2));
}

} // namespace zelkora
