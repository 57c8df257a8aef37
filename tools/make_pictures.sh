#!/bin/sh
# Draws the window's pictures into resources/pictures/: the background, the pictures of the three small buttons
# and of the three flat buttons of the panel strip; the application icon through make_app_icons.sh.
# Small pictures are drawn at four times their size and scaled down, for smooth edges.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out="$here/../resources/pictures"
bold=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
serif=/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

small() { # 64 x 64 drawing -> 16 x 16 PNG with transparency
    convert "$1" -filter Lanczos -resize 16x16 -strip "PNG32:$2"
}

# Background: the window is 661 x 447 and its text is maroon on top of it, so the picture stays light everywhere:
# a pale peach-to-lavender wash with a few very faint soft circles and tiny stars.
convert -size 449x662 gradient:'#fff6ec'-'#f1effb' -rotate 90 \
    \( -size 662x449 xc:none \
       -fill '#ffd9e633' -draw "circle 90,380 90,300" \
       -fill '#cfe4ff55' -draw "circle 560,70 560,0" \
       -fill '#fff0c040' -draw "circle 330,240 330,150" \
       -fill '#e6dcff33' -draw "circle 610,400 610,330" \
       -fill '#d9f2e033' -draw "circle 200,60 200,10" \
       -blur 0x18 \) -composite \
    \( -size 662x449 xc:none -fill '#f3d9a0' \
       -draw "circle 470,190 470,192" -draw "circle 255,400 255,402" -draw "circle 600,250 600,252" \
       -draw "circle 40,150 40,152" -draw "circle 380,30 380,32" -draw "circle 150,240 150,242" \
       -blur 0x1 \) -composite \
    -seed 7 -attenuate 0.25 +noise Uniform -quality 90 -sampling-factor 2x2 -strip "JPEG:$out/background.jpg"

# Refresh: a round arrow in green, open at the upper right.
convert -size 64x64 xc:none -fill none -stroke '#2f8f46' -strokewidth 9 -draw "path 'M 52,41 A 22,22 0 1,1 40,12'" \
    -stroke none -fill '#2f8f46' -draw "polygon 44,0 57,18 35,23" "$tmp/refresh.png"
small "$tmp/refresh.png" "$out/refresh.png"

# "i" and "?" on blue discs.
for pair in "info i" "help ?"; do
    name=${pair% *}
    glyph=${pair#* }
    convert -size 64x64 xc:none -fill '#2d68c4' -stroke '#1b4a94' -strokewidth 3 -draw "circle 32,32 32,3" \
        -fill '#ffffff50' -stroke none -draw "ellipse 32,20 20,11 0,360" \
        -font "$serif" -pointsize 46 -fill white -gravity center -annotate +0+2 "$glyph" "$tmp/$name.png"
    small "$tmp/$name.png" "$out/$name.png"
done

# Preview: a page under a magnifying glass.
convert -size 64x64 xc:none -fill white -stroke '#5a6472' -strokewidth 3 -draw "polygon 8,4 38,4 48,14 48,60 8,60" \
    -fill '#d8dee8' -draw "polygon 38,4 38,14 48,14" \
    -stroke '#9aa4b2' -strokewidth 3 -draw "line 15,18 33,18" -draw "line 15,26 30,26" -draw "line 15,34 26,34" \
    -stroke '#7a4a1e' -strokewidth 9 -draw "line 46,46 60,60" \
    -fill '#cfe6ff' -stroke '#2d68c4' -strokewidth 6 -draw "circle 36,36 36,20" "$tmp/preview.png"
small "$tmp/preview.png" "$out/preview.png"

# Print: a printer with a sheet coming out.
convert -size 64x64 xc:none -fill white -stroke '#5a6472' -strokewidth 3 -draw "rectangle 16,4 48,28" \
    -fill '#8f98a6' -stroke '#4a525e' -strokewidth 3 -draw "roundrectangle 4,22 60,48 6,6" \
    -fill '#5fcf6a' -stroke none -draw "circle 50,30 50,33" \
    -fill white -stroke '#5a6472' -strokewidth 3 -draw "rectangle 16,40 48,60" \
    -stroke '#9aa4b2' -draw "line 22,48 42,48" -draw "line 22,54 36,54" "$tmp/print.png"
small "$tmp/print.png" "$out/print.png"

# Mail: an envelope.
convert -size 64x64 xc:none -fill '#fff8e0' -stroke '#a0702a' -strokewidth 4 -draw "rectangle 4,14 60,52" \
    -fill none -draw "polyline 4,14 32,36 60,14" -draw "line 4,52 24,30" -draw "line 60,52 40,30" \
    -fill '#d8452a' -stroke none -draw "circle 32,38 32,43" "$tmp/mail.png"
small "$tmp/mail.png" "$out/mail.png"

# The application icon, in every size, comes from its own script.
"$here/make_app_icons.sh"

echo "make_pictures: wrote $(find "$out" -type f | wc -l) pictures to $out"
