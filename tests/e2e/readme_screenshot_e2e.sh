#!/usr/bin/env bash
# The README's picture of the main screen, taken from the real window: the
# demo datafile loaded on the command line, BALL fetched onto the canvas.  The
# committed docs/main-screen.png must be what the editor shows now, pixel for
# pixel, so that the README stays true; PELKIN_UPDATE_DOCS=1 writes it anew.
source "$(dirname "$0")/lib.sh"
start_xvfb
DOCS="$(cd "$(dirname "$0")/../.." && pwd)/docs"

python3 "$(dirname "$0")/make_demo_datafile.py" "$BUILD_DIR/pelkin.dat" "$WORK/demo.dat"
start_editor "$WORK/demo.dat"
# Bank cells: BALL is entry 0, its thumbnail centred on (520, 67).
click_at 520 67
click_at 508 14   # fetch
move_to 630 470
screenshot "$WORK/main-screen.png"

if [ "${PELKIN_UPDATE_DOCS:-}" = 1 ]; then
  cp "$WORK/main-screen.png" "$DOCS/main-screen.png"
  pass "docs/main-screen.png written"
else
  [ -f "$DOCS/main-screen.png" ] || fail "no docs/main-screen.png: run this test with PELKIN_UPDATE_DOCS=1"
  n=$(differing_pixels "$DOCS/main-screen.png" "$WORK/main-screen.png")
  [ "$n" = "0" ] || fail "the main screen no longer looks as docs/main-screen.png shows ($n pixels differ): look at it, then run this test with PELKIN_UPDATE_DOCS=1 and commit the new picture"
  pass "docs/main-screen.png is the main screen as it is"
fi
quit_editor
