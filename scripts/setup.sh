#!/usr/bin/env bash
# Installs what Zelkora needs to build, run and test on Debian 12; only what is missing.
set -euo pipefail

packages=(
    # build (Qt WebEngine draws the map)
    cmake ninja-build g++ pkg-config ccache qt6-base-dev qt6-webengine-dev qt6-multimedia-dev
    # the man pages (scdoc) and the Debian package's checks
    scdoc lintian man-db
    # run: technical properties of media files, Qt's German texts, icons, a virtual display
    libmediainfo0v5 qt6-translations-l10n breeze-icon-theme libqt6svg6 qt6-image-formats-plugins xvfb xauth
    # camera data and GPS tracks, and Leaflet for the map of a track
    libimage-exiftool-perl libjs-leaflet
    # the media player's GStreamer formats (MP4, MKV, MPEG, VOB, MP3)
    gstreamer1.0-plugins-good gstreamer1.0-libav
    # the VLC player (libvlc with its decoders and video outputs)
    libvlc5 vlc-plugin-base vlc-plugin-video-output
    # one frame of a video without a player (thumbnails): the FFmpeg libraries libvlc's plugins use
    libavformat-dev libavcodec-dev libswscale-dev libavutil-dev
    # thumbnails compared for duplicates: JPEG decoded at an eighth of its size
    libjpeg-dev
    # XMP sidecars for photo and video managers
    libexiv2-dev
    # tests, benchmarks, fuzzing
    libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev
    # the programs the benchmarks compare against: mediainfo (analysis), ffmpegthumbnailer (thumbnails)
    mediainfo ffmpegthumbnailer
    # test media and the headless demo; pdftotext reads the printed list back; python3 stands in
    # for a JSON tool and for another user's process in the tests; xmllint checks written GPX
    # files against the GPX 1.1 schema
    ffmpeg dvdauthor poppler-utils python3 libxml2-utils
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installiere: ${missing[*]}"
$sudo apt-get update -qq
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
