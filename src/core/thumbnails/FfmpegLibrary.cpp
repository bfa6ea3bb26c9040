/*
 * Opens the libraries and fills the function table by expanding the list in FfmpegFunctions.inc
 * with two macros. It counts as loaded only if every library and function was found, so callers
 * check isLoaded before using the table.
 */
#include "FfmpegLibrary.h"

#include <QStringList>
#include <dlfcn.h>

namespace zelkora {

const FfmpegLibrary& FfmpegLibrary::instance()
{
    static const FfmpegLibrary library;
    return library;
}

FfmpegLibrary::FfmpegLibrary()
{
    // Loaded for the life of the process (never closed: worker threads may still hold frames
    // while the program ends).
    void* module = nullptr;
    QStringList missing;
    const char* current = nullptr;
// Sets module and current for the function lines after it, so a group has to stand before its
// functions in the list.
#define ZELKORA_FFMPEG_GROUP(library)                                                              \
    current = library;                                                                             \
    module = dlopen(library, RTLD_NOW | RTLD_LOCAL);                                               \
    if (!module)                                                                                   \
        missing << QString::fromLatin1(library);
// When the library itself is missing, its functions stay null and are not listed one by one.
#define ZELKORA_FFMPEG_FN(name)                                                                    \
    if (module)                                                                                    \
        m_fn.name = reinterpret_cast<decltype(m_fn.name)>(dlsym(module, #name));                   \
    if (module && !m_fn.name)                                                                      \
        missing << QStringLiteral("%1 (%2)").arg(QString::fromLatin1(#name), QString::fromLatin1(current));
#include "FfmpegFunctions.inc"
#undef ZELKORA_FFMPEG_FN
    m_missing = missing.join(QStringLiteral(", "));
    m_loaded = missing.isEmpty();
    // The table may be called only from here on, once no pointer in it can be null.
    if (m_loaded)
        m_fn.av_log_set_level(AV_LOG_QUIET); // broken files make the libraries talk on stderr
}

} // namespace zelkora
