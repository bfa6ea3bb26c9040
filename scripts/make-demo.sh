#!/usr/bin/env bash
# Makes a demo catalogue: a few short clips generated with ffmpeg and a project "Demo.zkat"
# that lists them with descriptions, persons, places, dates and origins.
# Usage: make-demo.sh FOLDER ZKAT-BINARY
set -euo pipefail
folder="$1"
zkat="$2"
clips="$folder/Clips"
mkdir -p "$clips/Urlaub 2013" "$clips/Familie"

# name|seconds|width|height|fps|description|persons|places|OLE date (0 = none)|origin
demo=(
    "Urlaub 2013/Ankunft am Strand.mp4|6|640|360|25|Ankunft am Strand, erster Blick aufs Meer|Anna\r\nOtto|Calais|41456.75|1"
    "Urlaub 2013/Fähre nach Dover.mp4|4|640|360|25|Überfahrt mit der Fähre|Anna|Ärmelkanal|41457.4375|1"
    "Urlaub 2013/Sonnenuntergang.mkv|5|1280|720|30|Sonnenuntergang über den Klippen||Dover|41458.875|1"
    "Familie/Geburtstag Oma.mp4|8|640|480|25|Omas 80. Geburtstag mit Torte|Oma\r\nAnna\r\nOtto|Köln|41600.625|1"
    "Familie/Schnee im Garten.mkv|3|480|270|24|Der erste Schnee|Otto|Garten|41620.5|1"
    "Zeitraffer Wolken.mp4|5|1920|1080|30|Zeitraffer aus dem Internet|||0|2"
)

entries=""
for line in "${demo[@]}"; do
    IFS='|' read -r name seconds width height fps description persons places date origin <<<"$line"
    file="$clips/$name"
    if [ ! -s "$file" ]; then
        ffmpeg -v error -y -f lavfi -i "testsrc2=size=${width}x${height}:rate=${fps}:duration=${seconds}" \
            -f lavfi -i "sine=frequency=440:duration=${seconds}" -shortest \
            -c:v libx264 -preset ultrafast -pix_fmt yuv420p -c:a aac "$file"
    fi
    dir="$(cd "$(dirname "$file")" && pwd)/"
    base="$(basename "$file")"
    entries+="${entries:+,}
{\"directory\": \"$dir\", \"fileName\": \"$base\", \"description\": \"$description\",
 \"persons\": \"$persons\", \"places\": \"$places\", \"origin\": $origin,
 \"date\": {\"value\": $date, \"status\": 0}}"
done
printf '{"listVersion": 4, "entries": [%s\n]}\n' "$entries" >"$folder/Demo.json"
"$zkat" restore "$folder/Demo.json" "$folder/Demo.zkat"
# The technical properties come from the files themselves; the dates above are kept.
"$zkat" refresh "$folder/Demo.zkat" --keep-dates >/dev/null
echo "$folder/Demo.zkat"
