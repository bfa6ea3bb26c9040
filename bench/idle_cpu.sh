#!/usr/bin/env bash
# How much CPU Zelkora uses while it only shows an open catalogue of 100,000 entries with its first
# row marked, as a user leaves it (the panes follow that row, nothing plays): the
# window must not work while nobody does anything. Prints the share of one core over 10 s
# beside the target (below 0.5 %).
# Usage: bench/idle_cpu.sh [BUILD-DIR]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
bash "$root/scripts/build.sh" zkat zelkora >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# 100,000 entries with texts and a media record each, written through zkat restore.
awk 'BEGIN {
    printf "{\"listVersion\": 4, \"entries\": [\n";
    for (i = 0; i < 100000; i++) {
        printf "%s{\"directory\": \"/media/filme/%d/\", \"fileName\": \"Film %06d.mp4\", ", (i ? "," : ""), i % 100, i;
        printf "\"description\": \"Urlaub %d\", \"persons\": \"Anna\\r\\nOtto\", \"places\": \"Köln\", ", i;
        printf "\"date\": {\"value\": %d.5, \"status\": 0}, \"origin\": 1, ", 40000 + i % 3000;
        printf "\"mediaInfo\": {\"width\": 1280, \"height\": 720, \"frameRate\": 25, \"duration\": 60000, ";
        printf "\"videoCodec\": \"AVC\", \"containerFormat\": \"MPEG-4\"}}\n";
    }
    printf "]}\n";
}' >"$work/katalog.json"
"$build/src/cli/zkat" restore "$work/katalog.json" "$work/Katalog.zkat"

export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
if [ -n "${DISPLAY:-}" ]; then
    "$build/zelkora" --show-all --mark 1 "$work/Katalog.zkat" 2>/dev/null &
    pid=$!
else
    xvfb-run -a -s "-screen 0 1400x850x24" "$build/zelkora" --show-all --mark 1 "$work/Katalog.zkat" 2>/dev/null &
    sleep 1
    pid="$(pgrep -n -f "$build/zelkora --show-all --mark 1")"
fi
ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
# Opening, searching and painting first; then nothing happens.
sleep 8
before="$(ticks)"
sleep 10
after="$(ticks)"
kill "$pid" 2>/dev/null || true
wait 2>/dev/null || true

hz="$(getconf CLK_TCK)"
awk -v t=$((after - before)) -v hz="$hz" 'BEGIN {
    share = 100 * t / hz / 10;
    printf "Zelkora im Leerlauf, 100.000 Einträge offen: %.2f %% eines Kerns über 10 s (Ziel: unter 0,5 %%) - %s\n",
        share, (share < 0.5 ? "erreicht" : "verfehlt");
}'
