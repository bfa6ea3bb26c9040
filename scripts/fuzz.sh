#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time (seconds, default 60).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
cd "$root"
if [ ! -f build-fuzz/build.ninja ]; then
    CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DZELKORA_FUZZ=ON -DZELKORA_TESTS=OFF -DZELKORA_BENCH=OFF >/dev/null
fi
ninja -C build-fuzz -j2 fuzz_targets

for target in build-fuzz/tests/fuzz/*_fuzz; do
    name="$(basename "$target")"
    corpus="build-fuzz/corpus/$name"
    mkdir -p "$corpus"
    "$target" --seeds "$corpus"
    echo "-- $name: ${seconds}s"
    "$target" -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=1 "$corpus" \
        2>&1 | tail -n 12
done
