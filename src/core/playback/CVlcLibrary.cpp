/*
 * Loads libvlc at run time and fills a struct of function pointers from a table of symbol names.
 * Loading is all or nothing: a single name that is not found unloads the library again and leaves
 * the list of absent names in m_missing. Callers use the pointers only while the library counts as
 * loaded, since unload() sets them all to null.
 */
#include "CVlcLibrary.h"

#include "app/SettingsStore.h"

#include <QFile>
#include <QStringList>
#include <dlfcn.h>

namespace zelkora {

namespace {

// The position of a name decides which field of Functions receives its address, so a name and its
// field have to be added, moved or removed together.
const char* const kNames[CVlcLibrary::kEntryPoints] = {
    "libvlc_media_player_event_manager",
    "libvlc_media_player_new",
    "libvlc_new",
    "libvlc_release",
    "libvlc_media_player_release",
    "libvlc_media_player_set_xwindow",
    "libvlc_event_attach",
    "libvlc_event_detach",
    "libvlc_media_player_play",
    "libvlc_media_player_pause",
    "libvlc_media_player_set_pause",
    "libvlc_media_player_stop",
    "libvlc_media_player_get_length",
    "libvlc_media_player_get_time",
    "libvlc_media_player_set_time",
    "libvlc_audio_set_mute",
    "libvlc_audio_get_mute",
    "libvlc_audio_get_volume",
    "libvlc_audio_set_volume",
    "libvlc_audio_set_track",
    "libvlc_media_player_set_media",
    "libvlc_media_new_path",
    "libvlc_media_player_get_position",
    "libvlc_media_player_set_position",
    "libvlc_set_fullscreen",
    "libvlc_media_player_get_state",
    "libvlc_media_release",
    "libvlc_video_take_snapshot",
    "libvlc_media_player_set_rate",
    "libvlc_media_player_get_rate",
    "libvlc_media_player_next_frame",
    "libvlc_media_player_new_from_media",
    "libvlc_media_player_get_title",
    "libvlc_media_player_set_title",
    "libvlc_media_player_get_title_count",
    "libvlc_get_version",
    "libvlc_get_compiler",
    "libvlc_audio_filter_list_get",
    "libvlc_video_filter_list_get",
    "libvlc_module_description_list_release",
    "libvlc_media_add_option",
    "libvlc_media_add_option_flag",
    "libvlc_media_parse",
    "libvlc_media_is_parsed",
    "libvlc_audio_set_callbacks",
};

// This proves the count, not the order: two swapped names would still compile and send calls to
// the wrong function.
static_assert(sizeof(CVlcLibrary::Functions) == CVlcLibrary::kEntryPoints * sizeof(void*),
              "one pointer per entry point, in table order");

} // namespace

// An empty setting counts as none. The fallback has no slash, so the dynamic loader looks for it
// in its usual library folders.
QString CVlcLibrary::libraryName(const SettingsStore& settings)
{
    const QString configured = settings.readString(QString::fromLatin1(SettingsStore::kIni),
                                                   QString::fromLatin1(SettingsStore::kVlcBibliothek), QString());
    return configured.isEmpty() ? QStringLiteral("libvlc.so.5") : configured;
}

const char* const* CVlcLibrary::entryPointNames() { return kNames; }

bool CVlcLibrary::load(const QString& file)
{
    unload();
    // RTLD_NOW resolves the library's undefined functions here, so a broken dependency fails at
    // this point and not in a later call; RTLD_LOCAL keeps its symbols from serving libraries
    // loaded afterwards.
    m_module = dlopen(QFile::encodeName(file).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!m_module) {
        m_missing = QString::fromLocal8Bit(dlerror());
        return false;
    }
    // The table is the struct, field by field in the same order as the names.
    void** slots = reinterpret_cast<void**>(&m_fn);
    // The loop goes on after a miss so that the message can name all absent functions at once.
    QStringList missing;
    for (int i = 0; i < kEntryPoints; ++i) {
        slots[i] = dlsym(m_module, kNames[i]);
        if (!slots[i])
            missing << QString::fromLatin1(kNames[i]);
    }
    // Set before unload(), which leaves this text alone, so the reason can still be read after a
    // failed load. After a success it is empty.
    m_missing = missing.join(QStringLiteral(", "));
    if (!missing.isEmpty()) {
        unload();
        return false;
    }
    m_loaded = true;
    return true;
}

// Asks the loader which file holds the address of get_version, which tells where a bare name such
// as "libvlc.so.5" was found. Empty when nothing is loaded.
QString CVlcLibrary::filePath() const
{
    Dl_info info{};
    if (!m_loaded || !dladdr(reinterpret_cast<void*>(m_fn.get_version), &info) || !info.dli_fname)
        return {};
    return QFile::decodeName(info.dli_fname);
}

void CVlcLibrary::unload()
{
    // The pointers are cleared before dlclose(), after which their addresses may no longer be
    // mapped. A second call finds no module and does nothing more.
    m_fn = {};
    m_loaded = false;
    if (m_module)
        dlclose(m_module);
    m_module = nullptr;
}

} // namespace zelkora
