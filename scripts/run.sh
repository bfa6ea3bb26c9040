#!/usr/bin/env bash
# Sets everything up, builds Zelkora and shows a catalogue: the given project, or a demo
# catalogue of generated clips.
# Usage: run.sh [PROJEKT.zkat]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

bash scripts/setup.sh
bash scripts/build.sh zkat >/dev/null
zkat="$root/build/src/cli/zkat"

if [ $# -ge 1 ]; then
    project="$1"
else
    demo="${XDG_DATA_HOME:-$HOME/.local/share}/Halvestor/Zelkora/Demo"
    mkdir -p "$demo"
    project="$(bash scripts/make-demo.sh "$demo" "$zkat" | tail -n 1)"
fi
echo "Projekt: $project"
"$zkat" list "$project"
