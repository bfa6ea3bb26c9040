#!/usr/bin/env bash
# Builds the Debian package zelkora_VERSION_amd64.deb from the optimised build of
# scripts/build.sh (no second compile) and prints its path. Usage: package.sh [OUTDIR]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${ZELKORA_BUILD_DIR:-$root/build}"
out="${1:-$root}"
bash "$root/scripts/build.sh" zkat zelkora docs >/dev/null
# The package's documentation carries a picture of the program, taken on a virtual display.
if command -v xvfb-run >/dev/null; then
    demo="$(mktemp -d)"
    project="$(bash "$root/scripts/make-demo.sh" "$demo" "$build/src/cli/zkat" | tail -n 1)"
    config="$(mktemp -d)"
    XDG_CONFIG_HOME="$config" xvfb-run -a -s "-screen 0 1366x768x24" "$build/zelkora" --mark 2 \
        --screenshot "$build/packaging/screenshot.png" "$project" >/dev/null 2>&1 || true
    rm -rf "$demo" "$config"
fi
rm -rf "$build/package"
(cd "$build" && cpack -G DEB -B "$build/package" >/dev/null)
deb="$(ls "$build"/package/zelkora_*_amd64.deb)"
mkdir -p "$out"
cp "$deb" "$out/"
echo "$out/$(basename "$deb")"
