#pragma once

// The scripted player of the fake libvlc (FakeVlc.cpp) and how tests reach it: the library is
// loaded by the program under test, the tests look its script up by name.

#include <cstdint>
#include <dlfcn.h>
#include <string>

namespace zelkora::test {

struct FakePlayer
{
    int state = 0;
    int64_t time = 0;
    int64_t length = 0;
    float position = 0.0f;
    float rate = 1.0f;
    int volume = 100;
    int mute = 0;
    int title = 0;
    int titleCount = 0;
    uint32_t window = 0;
    std::string media;
    int plays = 0;
    int nextFrames = 0;
    // Snapshots succeed (a small PNG, whatever the name says, as libvlc does) only when set.
    bool snapshots = false;
    std::string lastSnapshot;
};

#ifdef ZELKORA_FAKEVLC
// A function of the fake library, which the program under test must have loaded already (it
// stays loaded by the engine that uses it).
template<typename F>
F fakeVlc(const char* name)
{
    void* library = dlopen(ZELKORA_FAKEVLC, RTLD_NOW | RTLD_NOLOAD);
    if (!library)
        return nullptr;
    F f = reinterpret_cast<F>(dlsym(library, name));
    dlclose(library);
    return f;
}

inline FakePlayer& fakePlayer() { return *fakeVlc<FakePlayer* (*)()>("fakevlc_player")(); }
inline std::string fakeLastArguments() { return fakeVlc<const char* (*)()>("fakevlc_last_arguments")(); }
inline int fakeInstances() { return fakeVlc<int (*)()>("fakevlc_instances")(); }
#endif

} // namespace zelkora::test
