#!/bin/sh
# Draws the twelve 32 x 32 sign icons resources/icons/1.png .. 12.png: a rounded badge in the colour of the sign's
# element with the zodiac glyph in white. Icon n is sign n, counted from Козерог.
# Drawn at four times the size and scaled down, which gives smooth edges at 32 pixels.
# Also draws the same badges at 16 x 16 into resources/icons/small/ (the icons of the compatibility table); there a
# scaled-down glyph turns to grey mush, so each glyph is laid out pixel by pixel instead.
# Needs ImageMagick (Debian imagemagick) and the DejaVu fonts (fonts-dejavu-core).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out="$here/../resources/icons"
font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
mkdir -p "$out"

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
        -gravity center -annotate +0+4 "$glyph" \
        -filter Lanczos -resize 32x32 -strip "PNG32:$out/$n.png"
done
echo "make_sign_icons: wrote $n icons to $out"

# The small glyphs: ten columns, rows from the top separated by blanks, '#' a white pixel.
small_glyph() {
    case $1 in
    1) echo "#...#..... .#..#..... ..#.#..... ...##..... ....#..##. ....#.#..# ....#.#..# ....#..##. ....#.#... ...#......" ;;
    2) echo ".#...#...# #.#.#.#.#. ...#...#.. .......... .#...#...# #.#.#.#.#. ...#...#.." ;;
    3) echo "#........# .#......#. ..#....#.. ..#....#.. ########## ..#....#.. ..#....#.. .#......#. #........#" ;;
    4) echo ".##....##. #..#..#..# #..#..#..# #...##...# ....##.... ....##.... ....##.... ....##.... ....##...." ;;
    5) echo "#........# .#......#. ..######.. .#......#. .#......#. .#......#. ..#....#.. ...####..." ;;
    6) echo "########## ..#....#.. ..#....#.. ..#....#.. ..#....#.. ..#....#.. ..#....#.. ..#....#.. ##########" ;;
    7) echo "...#####.. .##.....#. #..#...... #..#...... .##....... .......##. ......#..# ......#..# .#.....##. ..#####..." ;;
    8) echo "...###.... ..#...#... ..#...#... .##....#.. #..#...#.. #..#...#.. .##....#.. .......#.. .......#.# ........#." ;;
    9) echo ".##.##.... #..#..#... #..#..#.#. #..#..##.# #..#..#..# #..#..#..# #..#..#.#. #..#..##.. ......#... .....#...." ;;
    10) echo "...####... ..#....#.. ..#....#.. ###....### .......... ##########" ;;
    11) echo ".##.##.... #..#..#... #..#..#... #..#..#... #..#..#... #..#..#... #..#..#... #..#...#.# #..#....## .......###" ;;
    12) echo ".....##### ........## .......#.# ......#..# .#...#...# ..#.#..... ...#...... ..#.#..... .#...#.... #........." ;;
    esac
}

small="$out/small"
mkdir -p "$small"
n=0
# element colour and its darker rim, in sign order
for entry in "$earth #28661f" "$air #603393" "$water #1b4d93" "$fire #a8301a" "$earth #28661f" "$air #603393" \
             "$water #1b4d93" "$fire #a8301a" "$earth #28661f" "$air #603393" "$water #1b4d93" "$fire #a8301a"; do
    n=$((n + 1))
    colour=${entry% *}
    rim=${entry#* }
    rows=$(small_glyph $n)
    # the glyph's box is 10 x 10 at (3, 3); shorter glyphs are centred in it
    y=$((3 + (10 - $(echo $rows | wc -w)) / 2))
    points=""
    for row in $rows; do
        x=3
        rest=$row
        while [ -n "$rest" ]; do
            [ "${rest%"${rest#?}"}" = "#" ] && points="$points point $x,$y"
            rest=${rest#?}
            x=$((x + 1))
        done
        y=$((y + 1))
    done
    convert -size 16x16 xc:none \
        -fill "$rim" -draw "roundrectangle 0,0 15,15 3,3" -fill "$colour" -draw "roundrectangle 1,1 14,14 2,2" \
        -fill '#ffffff30' -draw "rectangle 2,2 13,6" \
        +antialias -fill white -draw "$points" -strip "PNG32:$small/$n.png"
done
echo "make_sign_icons: wrote $n small icons to $small"
