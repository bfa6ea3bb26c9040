#!/usr/bin/env bash
# Sets everything up and runs all tests: the test suites, the core suites again under
# AddressSanitizer and UndefinedBehaviorSanitizer, and a short run of every fuzz target.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

bash scripts/setup.sh

echo "== Bauen und Tests"
bash scripts/build.sh
(cd build && ctest --output-on-failure -j2)

echo "== Kern-Tests mit Sanitizern"
if [ ! -f build-asan/build.ninja ]; then
    cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZELKORA_SANITIZE=ON \
        -DZELKORA_BENCH=OFF >/dev/null
fi
ninja -C build-asan -j2 media_fixtures \
    $(ninja -C build-asan -t targets all | grep -o '^core_[a-z]*_tests' | sort -u)
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j2 -L core)

echo "== Fuzzing (kurz)"
bash scripts/fuzz.sh "${ZELKORA_FUZZ_SECONDS:-30}"
