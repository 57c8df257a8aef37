#!/bin/sh
# Draws the program's icon once at 256 x 256 and scales it to the sizes a desktop asks for: the window icon
# resources/pictures/plodvex.png (64 x 64, embedded) and the hicolor theme icons packaging/icons/NxN/plodvex.png
# that the install puts into share/icons/hicolor/NxN/apps/.
# The icon: a badge half blue, half pink, with the signs of boy and girl and a star above them.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
bold=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

convert -size 256x256 xc:'#4a8fe0' -fill '#ec6fa0' -draw "rectangle 128,0 255,255" \
    \( -size 256x256 xc:black -fill white -draw "roundrectangle 8,8 247,247 56,56" \) \
    -alpha off -compose copy_opacity -composite -compose over \
    -fill none -stroke white -strokewidth 10 -draw "roundrectangle 12,12 243,243 52,52" \
    -fill '#ffffff38' -stroke none -draw "roundrectangle 24,20 231,104 40,40" \
    -font "$bold" -pointsize 120 -fill white -stroke white -strokewidth 4 \
    -gravity center -annotate -58+22 "♂" -annotate +58+22 "♀" \
    -gravity north -fill '#ffd84a' -stroke '#d9a400' -strokewidth 4 -pointsize 72 -annotate +0+14 "★" \
    "$tmp/master.miff"

scaled() { # size output
    mkdir -p "$(dirname "$2")"
    if [ "$1" -eq 256 ]; then
        convert "$tmp/master.miff" -strip "PNG32:$2"
    else
        convert "$tmp/master.miff" -filter Lanczos -resize "$1x$1" -strip "PNG32:$2"
    fi
}

scaled 64 "$here/../resources/pictures/plodvex.png"
for size in 16 22 24 32 48 64 128 256; do
    scaled "$size" "$here/../packaging/icons/${size}x${size}/plodvex.png"
done
echo "make_app_icons: wrote the window icon and 8 theme icons"
