#!/bin/sh
# Draws the twelve 32 x 32 sign icons resources/icons/1.png .. 12.png: a rounded badge in the colour of the sign's
# element with the zodiac glyph in white. Icon n is sign n, counted from Козерог.
# Drawn at four times the size and scaled down, which gives smooth edges at 32 pixels; n@2x.png is the same icon at
# 64 pixels, which Qt takes on screens scaled above 1.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out="$here/../resources/icons"
font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

fire='#d8452a'
earth='#3d8f35'
air='#8a55c6'
water='#2a6fc9'

n=0
# sign glyph and element, in sign order: Козерог .. Стрелец
for entry in "♑ $earth" "♒ $air" "♓ $water" "♈ $fire" "♉ $earth" "♊ $air" \
             "♋ $water" "♌ $fire" "♍ $earth" "♎ $air" "♏ $water" "♐ $fire"; do
    n=$((n + 1))
    glyph=${entry%% *}
    colour=${entry#* }
    convert -size 128x128 xc:none \
        -fill "$colour" -stroke white -strokewidth 6 -draw "roundrectangle 5,5 122,122 30,30" \
        -fill '#ffffff40' -stroke none -draw "roundrectangle 14,12 113,52 20,20" \
        -font "$font" -pointsize 86 -fill white -stroke white -strokewidth 4 \
        -gravity center -annotate +0+4 "$glyph" "$tmp/icon.png"
    convert "$tmp/icon.png" -filter Lanczos -resize 32x32 -strip "PNG32:$out/$n.png"
    convert "$tmp/icon.png" -filter Lanczos -resize 64x64 -strip "PNG32:$out/$n@2x.png"
done
echo "make_sign_icons: wrote $n icons to $out"
