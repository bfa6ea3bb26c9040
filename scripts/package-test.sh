#!/usr/bin/env bash
# Builds the Debian package and checks it: its files, its Depends, lintian, and (as root) that
# it installs, that the installed zkat, man page and zelkora work, and that it removes cleanly.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
deb="$(bash "$root/scripts/package.sh" "$work" | tail -n 1)"
fail() { echo "Paket: $*" >&2; exit 1; }

files="$(dpkg-deb -c "$deb")"
for f in ./usr/bin/zelkora ./usr/bin/zkat ./usr/share/man/man1/zkat.1.gz ./usr/share/man/man1/zelkora.1.gz \
    ./usr/share/bash-completion/completions/zkat ./usr/share/applications/zelkora.desktop \
    ./usr/share/mime/packages/zelkora.xml ./usr/share/icons/hicolor/scalable/apps/zelkora.svg \
    ./usr/share/metainfo/de.halvestor.zelkora.metainfo.xml ./usr/share/doc/zelkora/copyright; do
    grep -q " $f\$" <<<"$files" || fail "$f fehlt"
done
if grep -qE 'mime/mime.cache|/usr/local/|\.a$|gtest|fakevlc' <<<"$files"; then
    fail "enthält Dateien, die nicht hineingehören"
fi
depends="$(dpkg-deb -f "$deb" Depends)"
for p in libqt6widgets6 libmediainfo0v5 libvlc5 libimage-exiftool-perl libjs-leaflet libqt6webenginewidgets6 \
    gstreamer1.0-libav; do
    grep -q "$p" <<<"$depends" || fail "Depends nennt $p nicht"
done
if grep -qE -- '-dev|gtest|benchmark|xvfb|ffmpeg|clang' <<<"$depends"; then
    fail "Depends nennt Pakete, die nur zum Bauen oder Testen gehören"
fi
if command -v lintian >/dev/null; then
    lintian --fail-on error "$deb" || fail "lintian meldet Fehler"
fi

if [ "$(id -u)" -ne 0 ]; then
    echo "Paket geprüft (Installation übersprungen: nicht root): $deb"
    exit 0
fi
if dpkg -s zelkora >/dev/null 2>&1; then
    echo "Paket geprüft (Installation übersprungen: zelkora ist schon installiert): $deb"
    exit 0
fi
dpkg -i "$deb" >/dev/null
trap 'dpkg -r zelkora >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
[ "$(/usr/bin/zkat --version)" = "zkat $(dpkg-deb -f "$deb" Version)" ] || fail "zkat --version"
man -w zkat | grep -q '^/usr/share/man/man1/zkat.1.gz$' || fail "man -w zkat"
/usr/bin/zkat new "$work/P.zkat" >/dev/null
/usr/bin/zkat add "$work/P.zkat" "$root/tests/fixtures" --no-media-info >/dev/null 2>&1 || true
XDG_CONFIG_HOME="$work/config" xvfb-run -a -s "-screen 0 1366x768x24" /usr/bin/zelkora --screenshot "$work/shot.png" \
    "$work/P.zkat" >/dev/null 2>&1
[ -s "$work/shot.png" ] || fail "zelkora --screenshot"
dpkg -r zelkora >/dev/null
[ ! -e /usr/bin/zkat ] || fail "dpkg -r ließ zkat zurück"
trap 'rm -rf "$work"' EXIT
echo "Paket gebaut, geprüft, installiert, benutzt und wieder entfernt: $(basename "$deb")"
