#!/usr/bin/env bash
# Sets everything up and runs all tests: the test suites, the suites again under
# AddressSanitizer and UndefinedBehaviorSanitizer, and a short run of every fuzz target.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

bash scripts/setup.sh

# Each feature keeps a room of its own: outside the window's frame and list (ui/window) and the
# program's start (ui/app) nothing names the view or the main window or includes the window's
# files; areas use CatalogList.
if grep -rnE '\b(CZelkoraView|CMainFrame)\b|#include "window/' src --include='*.cpp' --include='*.h' | grep -vE '^src/ui/(window|app)/'; then
    echo "Diese Dateien außerhalb von src/ui/window und src/ui/app nennen CZelkoraView, CMainFrame oder Dateien aus src/ui/window." >&2
    exit 1
fi

echo "== Bauen und Tests"
bash scripts/build.sh
(cd build && ctest --output-on-failure -j2)

echo "== Tests mit Sanitizern"
if [ ! -f build-asan/build.ninja ]; then
    cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZELKORA_SANITIZE=ON \
        -DZELKORA_BENCH=OFF >/dev/null
fi
ninja -C build-asan -j2
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j2 -L core -E '^RealVlc\.')
# libvlc's plugins keep caches and threads alive after a test; its own leaks are not judged.
(cd build-asan && ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure -j2 -L core -R '^RealVlc\.')
# The widget and zkat suites too; Qt's own libraries keep caches alive until exit, so leaks are
# not judged there, and Chromium inside Qt WebEngine (the map) frees its objects through base
# types of its own, which ASan would take for ours.
(cd build-asan && ASAN_OPTIONS=detect_leaks=0:new_delete_type_mismatch=0 ctest --output-on-failure -j2 -L "ui|cli")

echo "== Debian-Paket"
bash scripts/package-test.sh

echo "== Fuzzing (kurz)"
bash scripts/fuzz.sh "${ZELKORA_FUZZ_SECONDS:-30}"
