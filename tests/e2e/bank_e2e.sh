#!/usr/bin/env bash
# The sprite bank on the real main screen: a datafile named on the command line
# fills the bank before the screen shows; fetching, drawing and storing work.
source "$(dirname "$0")/lib.sh"
start_xvfb

python3 "$(dirname "$0")/make_datafile.py" "$WORK/game.dat" HERO:16x16:200 BALL:40x40:100 WIDE:100x50:150
start_editor "$WORK/game.dat"
move_to 300 100
screenshot "$WORK/loaded.png"

# Bank cells: picture areas of 64 x 64 at (488 + 65 col, 35 + 70 row).  HERO
# (16 x 16) is shown doubled, centred on (520, 67); BALL at its size on (585, 67).
hero=$(pixel_at "$WORK/loaded.png" 520 67)
ball=$(pixel_at "$WORK/loaded.png" 585 67)
[ "$hero" != "0,0,0" ] || fail "HERO's thumbnail is not shown"
[ "$ball" != "0,0,0" ] || fail "BALL's thumbnail is not shown"
[ "$hero" != "$ball" ] || fail "HERO and BALL show the same colour"
# HERO doubled covers 32 x 32: (505, 52) lies inside it, (502, 49) outside.
[ "$(pixel_at "$WORK/loaded.png" 505 52)" = "$hero" ] || fail "HERO is not shown at twice its size"
[ "$(pixel_at "$WORK/loaded.png" 502 49)" != "$hero" ] || fail "HERO's thumbnail is larger than twice its size"
pass "command-line datafile shown in the bank"

# Choose BALL, fetch it: the canvas then shows a 40 x 40 sprite of BALL's colour.
click_at 585 67
click_at 508 14   # fetch
move_to 300 300
screenshot "$WORK/fetched.png"
[ "$(pixel_at "$WORK/fetched.png" 189 147)" = "$ball" ] || fail "the fetched sprite is not on the canvas"
pass "fetch shows the entry on the canvas"

# Draw one dot with the pen in the current colour (white, 255) and store it back.
click_at 189 147
click_at 544 14   # store
move_to 300 300
screenshot "$WORK/stored.png"
[ "$(pixel_at "$WORK/stored.png" 189 147)" != "$ball" ] || fail "the pen left the canvas unchanged"
[ "$(differing_pixels "$WORK/fetched.png" "$WORK/stored.png")" -gt 0 ] || fail "storing changed nothing on screen"
pass "draw and store"

# Insert after BALL: a new empty entry; delete it again.
click_at 580 14   # insert
move_to 300 300
screenshot "$WORK/inserted.png"
[ "$(differing_pixels "$WORK/stored.png" "$WORK/inserted.png")" -gt 0 ] || fail "insert changed nothing"
click_at 616 14   # delete (the current entry, BALL, stays current after insert)
move_to 300 300
screenshot "$WORK/deleted.png"
[ "$(differing_pixels "$WORK/inserted.png" "$WORK/deleted.png")" -gt 0 ] || fail "delete changed nothing"
pass "insert and delete"

quit_editor; status=$EDITOR_STATUS
[ "$status" = "0" ] || fail "did not quit cleanly (status $status)"
