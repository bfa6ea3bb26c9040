// A stand-in for libvlc with the 45 entry points the program resolves: a scripted player whose
// state, time, rate, volume and DVD titles the tests set and read, so that the player logic can
// be tested deterministically. Built once complete and once without libvlc_media_player_set_title
// (FAKEVLC_INCOMPLETE), to show that one missing name leaves VLC unloaded.
#include "FakeVlc.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

using Player = zelkora::test::FakePlayer;

// One player serves the whole library: the handles given out for players and for the event manager
// are its address. What a test writes through fakevlc_player() is therefore what the program reads
// next, and the values outlast an instance until somebody sets them again.
Player g_player;
// Up in libvlc_new, down in libvlc_release: anything but 0 after the program has let go of VLC
// shows a release that is missing or doubled.
int g_instances = 0;
std::string g_lastArguments;

} // namespace

extern "C" {

// The script the tests drive (looked up with dlsym by the tests).
Player* fakevlc_player() { return &g_player; }
int fakevlc_instances() { return g_instances; }
// The pointer leads into g_lastArguments and holds only until the next libvlc_new changes that
// string, so callers copy the text, as fakeLastArguments() does.
const char* fakevlc_last_arguments() { return g_lastArguments.c_str(); }

void* libvlc_new(int argc, const char* const* argv)
{
    // Emptied first, so that the text holds the arguments of the latest instance alone. Each
    // argument ends with a newline: "-a" and "-b" give "-a\n-b\n", and argc 0 leaves the text
    // empty.
    g_lastArguments.clear();
    for (int i = 0; i < argc; ++i)
        g_lastArguments += std::string(argv[i]) + "\n";
    ++g_instances;
    // The number is never read. The program needs a handle that is not null, and libvlc_release
    // must be able to delete it as an int.
    return new int(1);
}
void libvlc_release(void* instance)
{
    --g_instances;
    delete static_cast<int*>(instance);
}
void* libvlc_media_player_new(void*) { return &g_player; }
void* libvlc_media_player_new_from_media(void*) { return &g_player; }
// Nothing to free: the handle is the address of a static object, which later players share.
void libvlc_media_player_release(void*) {}
void* libvlc_media_player_event_manager(void*) { return &g_player; }
void libvlc_media_player_set_xwindow(void* p, uint32_t w) { static_cast<Player*>(p)->window = w; }
// Reports success but drops the callback, so no event ever comes from here. A change of state
// shows only when the program asks for it.
int libvlc_event_attach(void*, int, void (*)(const void*, void*), void*) { return 0; }
void libvlc_event_detach(void*, int, void (*)(const void*, void*), void*) {}
int libvlc_media_player_play(void* p)
{
    ++static_cast<Player*>(p)->plays;
    // The states are numbered as in libvlc's own enumeration: 3 is playing, 4 paused, 5 stopped.
    static_cast<Player*>(p)->state = 3;
    return 0;
}
// A toggle: 3 becomes 4, and any other state becomes 3. Pausing a stopped player (5) thus makes it
// play without counting in plays.
void libvlc_media_player_pause(void* p) { static_cast<Player*>(p)->state = static_cast<Player*>(p)->state == 3 ? 4 : 3; }
void libvlc_media_player_set_pause(void* p, int pause) { static_cast<Player*>(p)->state = pause ? 4 : 3; }
void libvlc_media_player_stop(void* p) { static_cast<Player*>(p)->state = 5; }
int64_t libvlc_media_player_get_length(void* p) { return static_cast<Player*>(p)->length; }
int64_t libvlc_media_player_get_time(void* p) { return static_cast<Player*>(p)->time; }
// Stored as given, with no check against length, and without moving position: time and position
// are separate values here.
void libvlc_media_player_set_time(void* p, int64_t t) { static_cast<Player*>(p)->time = t; }
void libvlc_audio_set_mute(void* p, int m) { static_cast<Player*>(p)->mute = m; }
int libvlc_audio_get_mute(void* p) { return static_cast<Player*>(p)->mute; }
int libvlc_audio_get_volume(void* p) { return static_cast<Player*>(p)->volume; }
int libvlc_audio_set_volume(void* p, int v)
{
    static_cast<Player*>(p)->volume = v;
    return 0;
}
int libvlc_audio_set_track(void*, int) { return 0; }
// The media handle is a heap string holding the path. It belongs to the caller until
// libvlc_media_release deletes it.
void* libvlc_media_new_path(void*, const char* path) { return new std::string(path); }
// The path is copied into the player, so the media may be released right after this call.
void libvlc_media_player_set_media(void* p, void* m) { static_cast<Player*>(p)->media = *static_cast<std::string*>(m); }
void libvlc_media_release(void* m) { delete static_cast<std::string*>(m); }
void libvlc_media_parse(void*) {}
int libvlc_media_is_parsed(void*) { return 1; }
float libvlc_media_player_get_position(void* p) { return static_cast<Player*>(p)->position; }
void libvlc_media_player_set_position(void* p, float f) { static_cast<Player*>(p)->position = f; }
void libvlc_set_fullscreen(void*, int) {}
int libvlc_media_player_get_state(void* p) { return static_cast<Player*>(p)->state; }
int libvlc_video_take_snapshot(void* p, unsigned, const char* path, unsigned, unsigned)
{
    Player* player = static_cast<Player*>(p);
    // With snapshots off nothing is written and lastSnapshot keeps its earlier value.
    if (!player->snapshots)
        return -1;
    // Two by two pixels, red and blue.
    static const unsigned char png[] = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00,
        0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x02, 0x00, 0x00, 0x00, 0xfd, 0xd4, 0x9a, 0x73, 0x00, 0x00, 0x00, 0x10, 0x49,
        0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0x00, 0x04, 0xff, 0x19, 0x20, 0x14, 0x00, 0x1b, 0xf2, 0x03, 0xfd,
        0xd6, 0x96, 0xf2, 0x2b, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    FILE* f = std::fopen(path, "wb");
    if (!f)
        return -1;
    const bool written = std::fwrite(png, 1, sizeof png, f) == sizeof png;
    std::fclose(f);
    // Noted once the file could be opened, even after a short write; whether the picture is
    // complete is told by the return value.
    player->lastSnapshot = path;
    return written ? 0 : -1;
}
int libvlc_media_player_set_rate(void* p, float r)
{
    static_cast<Player*>(p)->rate = r;
    return 0;
}
float libvlc_media_player_get_rate(void* p) { return static_cast<Player*>(p)->rate; }
void libvlc_media_player_next_frame(void* p) { ++static_cast<Player*>(p)->nextFrames; }
int libvlc_media_player_get_title(void* p) { return static_cast<Player*>(p)->title; }
#ifndef FAKEVLC_INCOMPLETE
void libvlc_media_player_set_title(void* p, int t) { static_cast<Player*>(p)->title = t; }
#endif
int libvlc_media_player_get_title_count(void* p) { return static_cast<Player*>(p)->titleCount; }
const char* libvlc_get_version() { return "3.0.99 Fake"; }
const char* libvlc_get_compiler() { return "gcc (fake)"; }
// A null list is an empty one for the caller, which is why releasing a list has nothing to do.
void* libvlc_audio_filter_list_get(void*) { return nullptr; }
void* libvlc_video_filter_list_get(void*) { return nullptr; }
void libvlc_module_description_list_release(void*) {}
void libvlc_media_add_option(void*, const char*) {}
void libvlc_media_add_option_flag(void*, const char*, unsigned) {}
void libvlc_audio_set_callbacks(void*, void*, void*, void*, void*, void*, void*) {}
}
