#!/usr/bin/env bash
# Configures and builds into build/ (or $ZELKORA_BUILD_DIR). Extra arguments are ninja targets.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${ZELKORA_BUILD_DIR:-$root/build}"
jobs="${ZELKORA_JOBS:-2}"
if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
ninja -C "$build" -j"$jobs" "$@"
