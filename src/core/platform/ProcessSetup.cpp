#include "ProcessSetup.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace zelkora {

void ProcessSetup::prepare(char** argv)
{
    if (!std::getenv("TZ") && access("/etc/localtime", R_OK) == 0)
        setenv("TZ", ":/etc/localtime", 1);

    const char* plain = std::getenv("ZELKORA_PLAIN_HEAP");
    if (plain && std::strcmp(plain, "1") == 0)
        return;
    const char* current = std::getenv("GLIBC_TUNABLES");
    // Set already: by the restart before this one, or by the user, whose choice stands.
    if (current && std::strstr(current, "glibc.malloc.hugetlb"))
        return;
    std::string tunables = current && *current ? std::string(current) + ":" : std::string();
    // Huge pages where the kernel allows them on request (madvise), and 64 MB more heap per
    // growth step, so that one step can fill whole huge pages. 64 MB is also the size of the
    // heaps of a worker thread's arena: each is then made writable in one step, where a smaller
    // pad grows it a page at a time (a worker reading a million entries made 118,000 mprotect
    // calls, twice its reading time; untouched pages cost no memory).
    tunables += "glibc.malloc.hugetlb=1:glibc.malloc.top_pad=67108864";
    if (setenv("GLIBC_TUNABLES", tunables.c_str(), 1) != 0)
        return;
    execv("/proc/self/exe", argv);
    // No /proc, or the binary is gone: go on without; a restart is never tried twice.
}

} // namespace zelkora
