#include "app/CZelkoraApp.h"
#include "platform/ProcessSetup.h"

#include <cstdio>
#include <cstring>

int main(int argc, char* argv[])
{
    // Answered before any window or library starts, so that it works without a display.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("zelkora %s\n", ZELKORA_VERSION);
        return 0;
    }
    zelkora::ProcessSetup::prepare(argv);
    return zelkora::CZelkoraApp::run(argc, argv);
}
