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

# A drive along the coast with a GPS track (NMEA sentences, one fix a second, as a text track)
# and the camera's tags, for the properties pane, the GPX export and the map.
nmea() {
    local body="${1#\$}" sum=0 i
    for ((i = 0; i < ${#body}; i++)); do sum=$((sum ^ $(printf '%d' "'${body:i:1}"))); done
    printf '%s*%02X' "$1" "$sum"
}
track="$clips/Urlaub 2013/Fahrt an der Küste.mov"
if [ ! -s "$track" ]; then
    ffmpeg -v error -y -f lavfi -i "testsrc2=size=640x360:rate=25:duration=6" \
        -f lavfi -i "sine=frequency=330:duration=6" -shortest -c:v libx264 -preset ultrafast \
        -pix_fmt yuv420p -c:a aac "$folder/track.mp4"
    {
        for i in 0 1 2 3 4 5; do
            t="1500$(printf %02d "$i").00"
            lat="5057.$((1234 + 40 * i))"
            lon="00151.$((5678 + 90 * i))"
            echo "$((i + 1))"
            echo "00:00:0$i,000 --> 00:00:0$((i + 1)),000"
            nmea "\$GPRMC,$t,A,$lat,N,$lon,E,030.0,045.0,020713,,,A"; echo
            nmea "\$GPGGA,$t,$lat,N,$lon,E,1,09,0.8,$((20 + i)).0,M,46.9,M,,"; echo
            echo
        done
    } >"$folder/track.srt"
    ffmpeg -v error -y -i "$folder/track.mp4" -i "$folder/track.srt" -map 0 -map 1 -c copy -c:s mov_text \
        -f mov "$track"
    rm -f "$folder/track.mp4" "$folder/track.srt"
    exiftool -q -overwrite_original -Make=Sony -Model="HDR-CX240" -FNumber=2.8 -ExposureTime=1/100 \
        -DateTimeOriginal="2013:07:02 15:00:00" "$track" || true
fi
demo+=("Urlaub 2013/Fahrt an der Küste.mov|6|640|360|25|Fahrt an der Küste entlang nach Dover|Anna\r\nOtto|Küstenstraße|41457.625|1")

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
# Camera data and the GPS track, read with ExifTool.
if command -v exiftool >/dev/null; then
    "$zkat" metadata "$folder/Demo.zkat" --camera >/dev/null
    "$zkat" metadata "$folder/Demo.zkat" --geo >/dev/null
fi
# Thumbnails, taken by libvlc (the thumbnail pane shows them once it arrives).
"$zkat" thumbnails "$folder/Demo.zkat" >/dev/null 2>&1 || true
echo "$folder/Demo.zkat"
