#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/display.h>
#include <libswscale/swscale.h>
}

#include <QString>

namespace zelkora {

// FFmpeg's libraries (libavformat, libavcodec, libswscale, libavutil of Debian 12), loaded
// the first time a frame is read rather than at start: zkat and the window start without them,
// and a machine without them still gets thumbnails through libvlc. Every function is called
// through this table.
class FfmpegLibrary
{
public:
    struct Functions
    {
#define ZELKORA_FFMPEG_FN(name) decltype(&::name) name = nullptr;
#include "FfmpegFunctions.inc"
#undef ZELKORA_FFMPEG_FN
    };

    // Loaded once, on first use, from any thread.
    static const FfmpegLibrary& instance();

    bool isLoaded() const { return m_loaded; }
    const Functions& fn() const { return m_fn; }
    // What could not be loaded, for messages.
    const QString& missing() const { return m_missing; }

private:
    FfmpegLibrary();

    Functions m_fn;
    bool m_loaded = false;
    QString m_missing;
};

} // namespace zelkora
