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
# A laptop's screen; every picture starts from the first layout, with the demo's GPS clip marked.
shot() {
    local name="$1"
    shift
    local config
    config="$(mktemp -d)"
    XDG_CONFIG_HOME="$config" xvfb-run -a -s "-screen 0 1366x768x24" "$root/build/zelkora" --mark 2 "$@" \
        --screenshot "$out/$name.png" "$project" >/dev/null 2>&1 || true
    rm -rf "$config"
}
names=(Startseite Dateitypen Bearbeiten Metadaten Extras)
for i in "${!names[@]}"; do
    shot "$((i + 1))-${names[$i]}" --category "$i"
done
# The looks (210 Klassisch grau ... 218 Aqua), the drives dialog, the map and the media player.
looks=(Klassisch-grau Hell-und-flach Wie-das-System Warmes-Beige Dunkles-Blaugrau Blau Schwarz Silber Aqua)
for i in "${!looks[@]}"; do
    shot "Stil-$((210 + i))-${looks[$i]}" --command "$((210 + i))"
done
shot Laufwerke --category 4 --command 816
shot Karte --command 833
shot Medienplayer --command 352
ls "$out"
