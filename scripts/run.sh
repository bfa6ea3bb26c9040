#!/usr/bin/env bash
# Sets everything up, builds Zelkora and starts it: with the given project, or with a demo
# catalogue of generated clips. Without a display it runs on a virtual one and saves a
# screenshot (zelkora-screenshot.png, or $ZELKORA_SCREENSHOT); ZELKORA_MAP=1 opens the map
# window on the demo's GPS track for that screenshot.
# Usage: run.sh [PROJEKT.zkat]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

bash scripts/setup.sh
bash scripts/build.sh zkat zelkora >/dev/null
zkat="$root/build/src/cli/zkat"
zelkora="$root/build/zelkora"

mark=()
if [ $# -ge 1 ]; then
    project="$1"
else
    # The demo's drive along the coast: its text, properties, GPS track and the player.
    mark=(--mark 2)
    if [ -n "${ZELKORA_MAP:-}" ]; then
        mark+=(--command 833)
    fi
    demo="${XDG_DATA_HOME:-$HOME/.local/share}/Halvestor/Zelkora/Demo"
    mkdir -p "$demo"
    project="$(bash scripts/make-demo.sh "$demo" "$zkat" | tail -n 1)"
fi
echo "Projekt: $project"

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec "$zelkora" "$project"
fi
shot="${ZELKORA_SCREENSHOT:-$root/zelkora-screenshot.png}"
xvfb-run -a -s "-screen 0 1400x800x24" "$zelkora" --show-all "${mark[@]}" --screenshot "$shot" "$project"
echo "Kein Bildschirm: Zelkora lief auf einem virtuellen Bildschirm. Bildschirmfoto: $shot"
