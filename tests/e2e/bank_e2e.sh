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

# Draw one dot with the pen in the current colour (white, 255): the canvas
# shows it at once, the bank's thumbnail only once the sprite is stored.  The
# 40 x 40 sprite is shown 6 x 6 from (66, 24), so (189, 147) is its pixel
# (20, 20), which BALL's thumbnail (40 x 40 at its size from (565, 47)) shows
# at its own centre, (585, 67).
click_at 189 147
move_to 300 300
screenshot "$WORK/drawn.png"
pen=$(pixel_at "$WORK/drawn.png" 189 147)
[ "$pen" != "$ball" ] || fail "the pen left the canvas unchanged"
[ "$(pixel_at "$WORK/drawn.png" 585 67)" = "$ball" ] || fail "the thumbnail changed before the store"
click_at 544 14   # store
move_to 300 300
screenshot "$WORK/stored.png"
[ "$(pixel_at "$WORK/stored.png" 585 67)" = "$pen" ] || fail "the stored entry's thumbnail does not show the dot"
[ "$(pixel_at "$WORK/stored.png" 584 67)" = "$ball" ] || fail "the stored thumbnail changed beside the dot"
pass "draw and store"

# Cells of the list in bank order: 0 (520, 67), 1 (585, 67), 2 (520, 137),
# 3 (585, 137).  WIDE (100 x 50, halved) is entry 2 and shows its colour at
# its cell's centre.
wide=$(pixel_at "$WORK/stored.png" 520 137)
[ "$wide" != "0,0,0" ] || fail "WIDE's thumbnail is not shown"

# Insert adds an empty entry after the selected one (BALL), which stays
# selected: WIDE moves on to cell 3 and cell 2 is empty.
click_at 580 14   # insert
move_to 300 300
screenshot "$WORK/inserted.png"
[ "$(pixel_at "$WORK/inserted.png" 520 137)" = "0,0,0" ] || fail "the inserted entry is not empty"
[ "$(pixel_at "$WORK/inserted.png" 585 137)" = "$wide" ] || fail "WIDE did not move on after the insert"
[ "$(pixel_at "$WORK/inserted.png" 585 67)" = "$pen" ] || fail "BALL changed with the insert"

# Delete removes the selected entry, BALL: the empty entry moves up to cell 1,
# WIDE to cell 2, and cell 3 is left over.
click_at 616 14   # delete
move_to 300 300
screenshot "$WORK/deleted.png"
[ "$(pixel_at "$WORK/deleted.png" 520 67)" = "$hero" ] || fail "HERO changed with the delete"
[ "$(pixel_at "$WORK/deleted.png" 585 67)" = "0,0,0" ] || fail "BALL is still shown after the delete"
[ "$(pixel_at "$WORK/deleted.png" 520 137)" = "$wide" ] || fail "WIDE did not move up after the delete"
[ "$(pixel_at "$WORK/deleted.png" 585 137)" = "0,0,0" ] || fail "a fourth entry is left after the delete"
pass "insert and delete"

quit_editor; status=$EDITOR_STATUS
[ "$status" = "0" ] || fail "did not quit cleanly (status $status)"
