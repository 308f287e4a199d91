#!/usr/bin/env bash
# PNG through the Disk Op panel of the real editor: a sprite saved with the
# "Png" row and read by ImageMagick, the row kept in pelkin.cfg for the next
# start (the 56 bytes saying Pcx for earlier versions), and PNGs written by
# ImageMagick (RGBA with transparency, palette, 16-bit grey) imported from the
# list in each palette handling, the canvas showing the colours the handling
# gives.
source "$(dirname "$0")/lib.sh"
start_xvfb
python3 "$(dirname "$0")/make_datafile.py" "$WORK/game.dat" HERO:16x16:200

# Pictures of 32 x 32, the size the canvas helpers know: the left half one
# opaque colour, the right half another (fully transparent in rgba.png).
"$CONVERT" -size 16x32 "xc:rgb(200,40,90)" \( -size 16x32 "xc:rgba(255,255,255,0)" \) +append \
  "PNG32:$WORK/rgba.png"
"$CONVERT" -size 16x32 "xc:rgb(20,180,60)" \( -size 16x32 "xc:rgb(250,250,10)" \) +append "PNG8:$WORK/pal.png"
"$CONVERT" -size 16x32 "xc:gray(77)" \( -size 16x32 "xc:gray(230)" \) +append -colorspace Gray \
  -define png:color-type=0 -define png:bit-depth=16 "$WORK/grey.png"

start_editor game.dat

list_row() { click_at 420 $((323 + 17 * $1 + 9)); }
# The list's row of a sprite file: ../ and app/, then the .pbm, .pcx and
# .png files, each sorted byte-wise.
row_of() {
  local n=2 ext f
  for ext in pbm pcx png; do
    for f in $(cd "$WORK" && ls -1 | grep -i "\.$ext\$" | LC_ALL=C sort); do
      [ "$f" = "$1" ] && { echo "$n"; return; }
      n=$((n + 1))
    done
  done
  fail "$1 is not among the sprite files"
}
type_name() {
  click_at 200 350
  for _ in $(seq 1 14); do press_key BackSpace; done
  xdotool type --delay 120 "$1"; sleep 0.3
}
save() { click_at 301 364; }
here() { click_at 350 416; }   # rescans the start folder
cycle() { click_at 118 470; }  # the next palette handling
# The colour the screen shows for palette entry i of game.dat's palette
# (i % 64, 3 i % 64, 7 i % 64), 6-bit components widened.
shown() { python3 -c "
i = $1; w = lambda c: (c << 2) | (c >> 4)
print(f'{w(i % 64)},{w(3 * i % 64)},{w(7 * i % 64)}')"; }
# The entry of that palette nearest to an 8-bit colour, from entry FIRST on.
nearest() { python3 -c "
r, g, b, first = $1, $2, $3, $4
pal = [(i % 64, 3 * i % 64, 7 * i % 64) for i in range(256)]
d = lambda i: sum((p - q) ** 2 for p, q in zip(pal[i], (r >> 2, g >> 2, b >> 2)))
print(min(range(first, 256), key=lambda i: (d(i), i)))"; }

# ---- export --------------------------------------------------------------------------
click_at 520 67; click_at 508 14   # fetch HERO
click_at 30 397                    # the Disk Op panel
click_at 162 387                   # Item: Sprite
click_at 235 455                   # Save: Png
type_name hero
save
[ -s "$WORK/hero.png" ] || fail "no hero.png"
info=$(identify -format '%m %wx%h %[png:IHDR.bit-depth-orig] %[png:IHDR.color-type-orig]' "$WORK/hero.png")
[ "$info" = "PNG 16x16 8 3" ] || fail "ImageMagick sees hero.png as $info, not an 8-bit palette PNG of 16 x 16"
want=$(shown 200)
got=$("$CONVERT" "$WORK/hero.png" -depth 8 rgb:- | od -An -v -tu1 | tr -s ' \n' ' ' | sed 's/^ //; s/ $//')
[ "$got" = "$(printf "${want//,/ } %.0s" $(seq 1 256) | sed 's/ $//')" ] || fail "hero.png is not HERO through the palette"
pass "sprite saved as an 8-bit palette PNG that ImageMagick reads as the sprite"

# ---- import in each palette handling -------------------------------------------------
here
import_file() {
  list_row "$(row_of "$1")"
  move_to 300 100
  screenshot "$WORK/shot.png"
}
expect_cells() {  # what, left colour, right colour
  local left right
  left=$(cell_color "$WORK/shot.png" 3 10); right=$(cell_color "$WORK/shot.png" 28 20)
  [ "$left" = "$2" ] || fail "$1: the left half shows $left, not $2"
  [ "$right" = "$3" ] || fail "$1: the right half shows $right, not $3"
}
# pal.png's colours, as "Replace palette" makes them: 6 bits, widened.
own() { python3 -c "w = lambda c: ((c >> 2) << 2) | (c >> 6); print(f'{w($1)},{w($2)},{w($3)}')"; }
# The file's own indices of the two halves, and what "Remap colors (not 0)"
# makes of an index of that colour.
left_index=$(python3 "$(dirname "$0")/png_index.py" "$WORK/pal.png" 3 10)
right_index=$(python3 "$(dirname "$0")/png_index.py" "$WORK/pal.png" 28 20)
remapped_not_0() { if [ "$1" = 0 ]; then echo 0; else nearest "$2" "$3" "$4" 1; fi; }
for mode in "Load only" "Remap all" "Remap (not 0)" "Replace palette"; do
  first=0; [ "$mode" = "Remap (not 0)" ] && first=1
  import_file rgba.png   # the right half fully transparent: 0
  expect_cells "rgba.png, $mode" "$(shown "$(nearest 200 40 90 "$first")")" "$(shown 0)"
  import_file grey.png   # 16-bit samples of 77 and 230
  expect_cells "grey.png, $mode" "$(shown "$(nearest 77 77 77 "$first")")" "$(shown "$(nearest 230 230 230 "$first")")"
  import_file pal.png
  case "$mode" in
    "Load only") expect_cells "pal.png, $mode" "$(shown "$left_index")" "$(shown "$right_index")" ;;
    "Replace palette") expect_cells "pal.png, $mode" "$(own 20 180 60)" "$(own 250 250 10)" ;;
    "Remap all") expect_cells "pal.png, $mode" "$(shown "$(nearest 20 180 60 0)")" "$(shown "$(nearest 250 250 10 0)")" ;;
    *)  # index 0 stays 0
      expect_cells "pal.png, $mode" "$(shown "$(remapped_not_0 "$left_index" 20 180 60)")" \
        "$(shown "$(remapped_not_0 "$right_index" 250 250 10)")" ;;
  esac
  pass "ImageMagick's RGBA, palette and 16-bit grey PNGs imported with \"$mode\""
  cycle
done

# ---- the row kept for the next start -------------------------------------------------
quit_editor; [ "$EDITOR_STATUS" = "0" ] || fail "did not quit cleanly"
cfg=$(od -An -v -tu4 -w4 "$APP/pelkin.cfg" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//')
read -r -a fields <<<"$cfg"
[ "${#fields[@]}" = "21" ] || fail "pelkin.cfg holds ${#fields[@]} fields, not 21"
[ "${fields[6]}" = "1" ] || fail "the 56 bytes say sprite format ${fields[6]}, not Pcx, to earlier versions"
[ "${fields[15]}" = "2" ] || fail "the tail says sprite format ${fields[15]}, not Png"
pass "pelkin.cfg keeps Png in its tail and Pcx in the 56 bytes"

start_editor
click_at 30 397; click_at 162 387; move_to 300 100
screenshot "$WORK/again.png"
# The Png radio looks as the chosen Item radio (Sprite) does, Pcx as an unchosen one.
region_of "$WORK/again.png" 16x16+227+447 "$WORK/png_radio.png"
region_of "$WORK/again.png" 16x16+155+379 "$WORK/on_radio.png"
region_of "$WORK/again.png" 16x16+155+447 "$WORK/pcx_radio.png"
region_of "$WORK/again.png" 16x16+155+363 "$WORK/off_radio.png"
[ "$(differing_pixels "$WORK/png_radio.png" "$WORK/on_radio.png")" = "0" ] || fail "Png is not chosen after a restart"
[ "$(differing_pixels "$WORK/pcx_radio.png" "$WORK/off_radio.png")" = "0" ] || fail "Pcx is chosen too"
pass "the Png row comes back chosen after a restart"
quit_editor; [ "$EDITOR_STATUS" = "0" ] || fail "did not quit cleanly"
