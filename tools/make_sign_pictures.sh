#!/bin/sh
# Draws the twelve pictures of the signs tab, resources/pictures/BIT1.png .. BIT12.png (picture n is sign n, counted
# from Козерог), and BITn@2x.png with twice the pixels for screens scaled above 1: 82 x 148, 256 colours, a tall card in the colour of the sign's element, like the sign icons, with the
# white glyph, a small star figure, the sign's name and its period. The English interface shows the twins
# BITn_EN.png (and BITn_EN@2x.png), the same card with the sign's English name.
# The panel that shows them takes the colour of the lower-left pixel as transparent, so everything outside the card
# is one flat colour that nothing inside the card uses; it is a pale cream, so the soft edge of the card stays clean
# against the light tab.
# Needs ImageMagick (Debian imagemagick) and the DejaVu fonts (fonts-dejavu-core).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out="$here/../resources/pictures"
bold=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
plain=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
backdrop='#fcf4ec'
width=82
height=148
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# element: light top, dark bottom (the same hues as the sign icons)
fire='#ec6a4c #b8351d'
earth='#5aad50 #2c6f26'
air='#a478d8 #6c3ba8'
water='#4b8ee0 #1f539e'

# A made-up star figure per sign: points on a 0..100 grid, joined in the order given.
stars() {
    case $1 in
    1) echo "8,30 30,55 52,40 70,70 92,45 70,20" ;;
    2) echo "6,60 26,38 44,62 62,35 80,58 96,30" ;;
    3) echo "10,20 28,45 50,55 72,45 90,20 72,80" ;;
    4) echo "10,70 35,40 62,30 90,48" ;;
    5) echo "12,25 34,50 52,58 70,50 90,25 52,88" ;;
    6) echo "20,10 20,90 50,50 80,10 80,90" ;;
    7) echo "15,35 40,55 65,40 88,62 50,85" ;;
    8) echo "10,75 30,55 40,28 62,20 80,38 92,70" ;;
    9) echo "8,40 28,30 46,50 66,42 86,62 60,85" ;;
    10) echo "10,70 30,45 50,30 70,45 90,70 50,70" ;;
    11) echo "8,25 25,40 42,52 60,62 75,80 92,70" ;;
    12) echo "10,90 34,64 58,40 84,14 56,16" ;;
    esac
}

n=0
# glyph, element, name, English name, period; in sign order Козерог .. Стрелец
while IFS='|' read -r glyph element name english period; do
    n=$((n + 1))
    eval "colours=\$$element"
    light=${colours% *}
    dark=${colours#* }

    # The star figure lies in a 240 x 170 box at (44, 250) of the 328 x 592 drawing.
    lines=""
    dots=""
    previous=""
    for point in $(stars $n); do
        x=$((44 + ${point%,*} * 240 / 100))
        y=$((250 + ${point#*,} * 170 / 100))
        [ -n "$previous" ] && lines="$lines line $previous $x,$y"
        dots="$dots circle $x,$y $((x + 9)),$y"
        previous="$x,$y"
    done

    for factor in 1 2; do
        suffix=$([ $factor = 1 ] || echo @${factor}x)
        w=$((width * factor))
        h=$((height * factor))

        # The card at four times the plain size, scaled down for smooth edges.
        convert \( -size 328x592 gradient:"$light-$dark" \) \
            \( -size 328x592 xc:black -fill white -draw "roundrectangle 8,8 319,583 40,40" \) \
            -alpha off -compose CopyOpacity -composite -compose Over \
            -fill '#ffffff38' -stroke none -draw "roundrectangle 24,22 303,200 32,32" \
            -fill none -stroke white -strokewidth 8 -draw "roundrectangle 8,8 319,583 40,40" \
            -stroke '#ffffff90' -strokewidth 4 -draw "$lines" \
            -stroke none -fill white -draw "$dots" \
            -font "$bold" -pointsize 190 -fill white -stroke white -strokewidth 5 \
            -gravity north -annotate +0+14 "$glyph" \
            -filter Lanczos -resize ${w}x${h}! "$tmp/card.png"

        for language in ru en; do
            label=$name
            stem=BIT$n
            points=11
            if [ $language = en ]; then
                label=$english
                stem=BIT${n}_EN
                # A long English name a point smaller, so that it keeps clear of the card's rounded edge.
                [ ${#label} -le 9 ] || points=10
            fi
            # Texts are drawn at their own size, which keeps small letters sharp.
            convert "$tmp/card.png" -gravity south \
                -font "$bold" -pointsize $((points * factor)) -fill white -annotate +0+$((22 * factor)) "$label" \
                -font "$plain" -pointsize $((9 * factor)) -fill '#ffffffe0' -annotate +0+$((9 * factor)) "$period" \
                "$tmp/named.png"

            # 255 colours for the card, its soft outer edge settled over white; the 256th is the backdrop, which
            # takes every pixel less than half covered by the card.
            convert "$tmp/named.png" -background white -alpha remove -dither None -colors 255 "$tmp/colours.png"
            if convert "$tmp/colours.png" -format %c histogram:info: | grep -qi "$backdrop"; then
                echo "make_sign_pictures: the card of sign $n uses the backdrop colour $backdrop" >&2
                exit 1
            fi
            convert "$tmp/named.png" -alpha extract -threshold 50% "$tmp/cover.png"
            convert -size ${w}x${h} "xc:$backdrop" "$tmp/colours.png" "$tmp/cover.png" -composite \
                -strip "PNG8:$out/$stem$suffix.png"
        done
    done
done <<EOF
♑|earth|Козерог|Capricorn|22.12 – 20.01
♒|air|Водолей|Aquarius|21.01 – 20.02
♓|water|Рыбы|Pisces|21.02 – 20.03
♈|fire|Овен|Aries|21.03 – 20.04
♉|earth|Телец|Taurus|21.04 – 20.05
♊|air|Близнецы|Gemini|21.05 – 21.06
♋|water|Рак|Cancer|22.06 – 22.07
♌|fire|Лев|Leo|23.07 – 23.08
♍|earth|Дева|Virgo|24.08 – 23.09
♎|air|Весы|Libra|24.09 – 23.10
♏|water|Скорпион|Scorpio|24.10 – 22.11
♐|fire|Стрелец|Sagittarius|23.11 – 21.12
EOF
echo "make_sign_pictures: wrote $n pictures and their English twins to $out"
