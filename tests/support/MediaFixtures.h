#pragma once

#include <QString>

namespace zelkora::test {

// The media that the build made with ffmpeg and dvdauthor (tests/fixtures/make-media.sh).
inline QString media(const char* name)
{
    return QStringLiteral(ZELKORA_MEDIA_DIR "/") + QString::fromUtf8(name);
}

} // namespace zelkora::test
