#!/usr/bin/env bash
# Draws the program's pictures into res/: the splash bitmap BMPSW130 (400 x 300), the company
# logo COMPANYLOGO (160 x 80) and the icon PROGRAMICON (32 x 32 and 16 x 16), all in the 16
# colours of the standard VGA palette. The files it makes are committed; run it again after
# changing a picture. Needs ImageMagick 6 (Debian's imagemagick).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
res=$root/res
convert=$(command -v convert-im6.q16 || command -v /usr/bin/convert || true)
if [[ -z $convert ]]; then
    echo "make-pictures: ImageMagick's convert is missing (apt-get install imagemagick)" >&2
    exit 1
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# The 16 VGA colours, to which every picture is mapped without dithering.
"$convert" xc:'#000000' xc:'#000080' xc:'#008000' xc:'#008080' xc:'#800000' xc:'#800080' \
    xc:'#808000' xc:'#C0C0C0' xc:'#808080' xc:'#0000FF' xc:'#00FF00' xc:'#00FFFF' \
    xc:'#FF0000' xc:'#FF00FF' xc:'#FFFF00' xc:'#FFFFFF' +append "$tmp/vga.png"

# Writes a drawing as a 4-bit (16-colour) Windows bitmap.
to_bmp() {
    "$convert" "$1" -dither None -remap "$tmp/vga.png" -type Palette -depth 4 -compress None \
        BMP3:"$2"
}

# Letters drawn as straight strokes, each in a 50 x 70 box whose top left corner is given.
letter() {
    local l=$1 x=$2 y=$3
    local -a s
    # shellcheck disable=SC2054 # each stroke is x1,y1,x2,y2
    case $l in
    T) s=(0,0,50,0 25,0,25,70) ;;
    A) s=(0,70,25,0 25,0,50,70 11,44,39,44) ;;
    V) s=(0,0,25,70 25,70,50,0) ;;
    R) s=(0,0,0,70 0,0,36,0 36,0,50,12 50,12,50,25 50,25,36,37 36,37,0,37 24,37,50,70) ;;
    I) s=(25,0,25,70 12,0,38,0 12,70,38,70) ;;
    N) s=(0,70,0,0 0,0,50,70 50,70,50,0) ;;
    esac
    local stroke a b c d
    for stroke in "${s[@]}"; do
        IFS=, read -r a b c d <<<"$stroke"
        printf 'line %d,%d %d,%d ' $((x + a)) $((y + b)) $((x + c)) $((y + d))
    done
}

word=""
x=20
for l in T A V R I N; do
    word+=$(letter $l $x 60)
    x=$((x + 62))
done

# Splash: the name in yellow on a night-blue sky, the version in white, a teal sea below.
"$convert" -size 400x300 xc:'#000080' \
    -fill '#008080' -stroke none -draw "rectangle 0,215 399,299" \
    -fill '#000080' -draw "rectangle 0,250 399,253" -draw "rectangle 0,272 399,274" \
    -fill '#FFFF00' -draw "circle 366,26 378,26" \
    -fill none -stroke '#808080' -strokewidth 10 -draw "$word" \
    -stroke '#FFFF00' -strokewidth 7 -draw "$word" \
    -stroke '#FFFFFF' -strokewidth 4 \
    -draw "line 155,160 155,195 line 147,167 155,160" \
    -draw "line 170,193 173,193 line 170,196 173,196" \
    -draw "line 185,160 207,160 line 207,160 207,195 line 190,177 207,177 line 185,195 207,195" \
    -draw "line 222,160 244,160 line 244,160 244,195 line 244,195 222,195 line 222,195 222,160" \
    -stroke '#C0C0C0' -strokewidth 1 -draw "rectangle 0,0 399,299" \
    "$tmp/splash.png"
to_bmp "$tmp/splash.png" "$res/bmpsw130.bmp"

# Company logo: three stacked diamonds and a bar, on white.
"$convert" -size 160x80 xc:'#FFFFFF' \
    -fill '#000080' -stroke none -draw "polygon 40,8 64,40 40,72 16,40" \
    -fill '#008080' -draw "polygon 64,8 88,40 64,72 40,40" \
    -fill '#800000' -draw "polygon 88,8 112,40 88,72 64,40" \
    -fill '#000080' -draw "rectangle 116,30 148,50" \
    -fill '#FFFF00' -draw "rectangle 120,36 144,44" \
    "$tmp/logo.png"
to_bmp "$tmp/logo.png" "$res/companylogo.bmp"

# Icon: a yellow T on night blue, with a white caret line.
icon() {
    local n=$1 w=$2
    local m=$((n / 2)) e=$((n - 1))
    "$convert" -size "${n}x${n}" xc:'#000080' \
        -fill none -stroke '#FFFF00' -strokewidth "$w" \
        -draw "line $((n / 6)),$((n / 5)) $((e - n / 6)),$((n / 5))" \
        -draw "line $m,$((n / 5)) $m,$((e - n / 6))" \
        -stroke '#FFFFFF' -strokewidth 1 -draw "line $((e - n / 5)),$((n / 2)) $((e - n / 5)),$((e - n / 5))" \
        -stroke '#C0C0C0' -draw "rectangle 0,0 $e,$e" \
        -dither None -remap "$tmp/vga.png" -type Palette -depth 4 "$tmp/icon$n.png"
}
icon 32 5
icon 16 3
"$convert" "$tmp/icon32.png" "$tmp/icon16.png" "$res/tavrin.ico"

identify_bmp() { "$convert" "$1" -format '%f: %wx%h, %k colours\n' info:; }
identify_bmp "$res/bmpsw130.bmp"
identify_bmp "$res/companylogo.bmp"
