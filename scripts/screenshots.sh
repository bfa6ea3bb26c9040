#!/usr/bin/env bash
# Screenshots of Zelkora on a virtual display, one per ribbon category, with the demo catalogue
# (or the given project). Usage: screenshots.sh OUTDIR [PROJEKT.zkat]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/screenshots}"
mkdir -p "$out"
bash "$root/scripts/build.sh" zkat zelkora >/dev/null
project="${2:-}"
if [ -z "$project" ]; then
    demo="${XDG_DATA_HOME:-$HOME/.local/share}/Halvestor/Zelkora/Demo"
    mkdir -p "$demo"
    project="$(bash "$root/scripts/make-demo.sh" "$demo" "$root/build/src/cli/zkat" | tail -n 1)"
fi
names=(Startseite Dateitypen Bearbeiten Metadaten Extras)
for i in "${!names[@]}"; do
    xvfb-run -a -s "-screen 0 1400x850x24" "$root/build/zelkora" --category "$i" \
        --screenshot "$out/$((i + 1))-${names[$i]}.png" "$project" 2>/dev/null
done
ls "$out"
