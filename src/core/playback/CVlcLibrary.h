#pragma once

#include <QString>
#include <cstdint>

namespace zelkora {

class SettingsStore;

// libvlc, loaded at run time: the 45 entry points of the libvlc 2/3 interface that the players,
// snapshots and thumbnails use, resolved by name. VLC counts as loaded only when the library
// loaded and every one of them resolved, the unused ones included; without it the catalogue
// works as before and only the player, thumbnails and the title commands are missing.
class CVlcLibrary
{
public:
    struct Functions
    {
        void* (*media_player_event_manager)(void*);
        void* (*media_player_new)(void*);
        void* (*vlc_new)(int, const char* const*);
        void (*vlc_release)(void*);
        void (*media_player_release)(void*);
        // X11 in place of the window handle of other systems.
        void (*media_player_set_xwindow)(void*, uint32_t);
        int (*event_attach)(void*, int, void (*)(const void*, void*), void*);
        void (*event_detach)(void*, int, void (*)(const void*, void*), void*);
        int (*media_player_play)(void*);
        void (*media_player_pause)(void*);
        void (*media_player_set_pause)(void*, int);
        void (*media_player_stop)(void*);
        int64_t (*media_player_get_length)(void*);
        int64_t (*media_player_get_time)(void*);
        void (*media_player_set_time)(void*, int64_t);
        void (*audio_set_mute)(void*, int);
        int (*audio_get_mute)(void*);
        int (*audio_get_volume)(void*);
        int (*audio_set_volume)(void*, int);
        int (*audio_set_track)(void*, int);
        void (*media_player_set_media)(void*, void*);
        void* (*media_new_path)(void*, const char*);
        float (*media_player_get_position)(void*);
        void (*media_player_set_position)(void*, float);
        void (*set_fullscreen)(void*, int);
        int (*media_player_get_state)(void*);
        void (*media_release)(void*);
        int (*video_take_snapshot)(void*, unsigned, const char*, unsigned, unsigned);
        int (*media_player_set_rate)(void*, float);
        float (*media_player_get_rate)(void*);
        void (*media_player_next_frame)(void*);
        void* (*media_player_new_from_media)(void*);
        int (*media_player_get_title)(void*);
        void (*media_player_set_title)(void*, int);
        int (*media_player_get_title_count)(void*);
        const char* (*get_version)();
        const char* (*get_compiler)();
        void* (*audio_filter_list_get)(void*);
        void* (*video_filter_list_get)(void*);
        void (*module_description_list_release)(void*);
        void (*media_add_option)(void*, const char*);
        void (*media_add_option_flag)(void*, const char*, unsigned);
        void (*media_parse)(void*);
        int (*media_is_parsed)(void*);
        void (*audio_set_callbacks)(void*, void*, void*, void*, void*, void*, void*);
    };
    static constexpr int kEntryPoints = 45;
    // libvlc's player states, compared as numbers.
    enum State { Playing = 3, Paused = 4, Stopped = 5, Ended = 6, Error = 7 };

    CVlcLibrary() = default;
    ~CVlcLibrary() { unload(); }
    CVlcLibrary(const CVlcLibrary&) = delete;
    CVlcLibrary& operator=(const CVlcLibrary&) = delete;

    // The library file: the setting "VlcBibliothek" (section "Ini") when given, else
    // "libvlc.so.5" from the system's library path.
    static QString libraryName(const SettingsStore& settings);
    // The 45 names in table order.
    static const char* const* entryPointNames();

    // Loads and resolves; true only when all 45 resolved (else the library is closed again).
    bool load(const QString& file);
    void unload();
    bool isLoaded() const { return m_loaded; }
    const Functions& fn() const { return m_fn; }
    // The file the library was loaded from (for the About box); empty when not loaded.
    QString filePath() const;
    // The names that did not resolve at the last load (for the log).
    QString missingNames() const { return m_missing; }

private:
    Functions m_fn{};
    void* m_module = nullptr;
    bool m_loaded = false;
    QString m_missing;
};

} // namespace zelkora
