#!/usr/bin/env bash
# Preferences that last: every Prefs setting changed, the editor quit and
# started again, and the panel comes back as it was left.
source "$(dirname "$0")/lib.sh"
start_xvfb
start_editor
prefs() { click_at 30 417; move_to 250 470; }

prefs
screenshot "$WORK/before.png"
click_at 417 385   # grid: "No grid"
move_to 250 470
screenshot "$WORK/nogrid.png"
[ "$(pixel_at "$WORK/nogrid.png" 66 20)" != "$(pixel_at "$WORK/before.png" 66 20)" ] || fail "No grid left the grid on the canvas"
click_at 417 445   # font: "Old"
click_at 132 340   # TC pbm
click_at 132 380   # Play anim in grid
click_at 132 420   # Masked boxes
click_at 370 402   # Square pixels
move_to 250 470
screenshot "$WORK/changed.png"
region_of "$WORK/before.png" 397x158+108+321 "$WORK/p0.png"
region_of "$WORK/changed.png" 397x158+108+321 "$WORK/p1.png"
[ "$(differing_pixels "$WORK/p0.png" "$WORK/p1.png")" -gt 0 ] || fail "the Prefs panel did not change"
pass "settings changed and shown at once"

quit_editor; [ "$EDITOR_STATUS" = "0" ] || fail "did not quit cleanly"
# The 56 bytes every version reads, then the window scale, the Sprite
# format row, the onion skin's four fields and the palette format.
[ "$(stat -c %s "$APP/pelkin.cfg")" = "84" ] || fail "pelkin.cfg is not 84 bytes"
pass "pelkin.cfg written at exit"

start_editor
prefs
screenshot "$WORK/again.png"
region_of "$WORK/again.png" 397x158+108+321 "$WORK/p2.png"
[ "$(differing_pixels "$WORK/p1.png" "$WORK/p2.png")" = "0" ] || fail "the Prefs panel did not come back as it was left"
[ "$(pixel_at "$WORK/again.png" 66 20)" = "$(pixel_at "$WORK/nogrid.png" 66 20)" ] || fail "the grid came back"
pass "every setting came back after a restart"

# Unticking "Save prefs when exiting" leaves the file as it was.
cp "$APP/pelkin.cfg" "$WORK/saved.cfg"
click_at 417 337   # grid: "Black" (a change that would be saved)
click_at 132 460   # Save prefs when exiting: off
quit_editor; [ "$EDITOR_STATUS" = "0" ] || fail "did not quit cleanly"
cmp -s "$APP/pelkin.cfg" "$WORK/saved.cfg" || fail "pelkin.cfg changed although saving was off"
pass "no save when unticked"

# A later version's pelkin.cfg of 4,084 bytes: a run that changes a setting
# writes our 84 bytes with the change and every byte after them as the file
# holds them at exit (here another copy has written other ones meanwhile).
later() { python3 -c "import sys; sys.stdout.buffer.write(bytes((i * $1 + i // 256) % 256 for i in range(4000)))"; }
{ cat "$WORK/saved.cfg"; later 11; } >"$APP/pelkin.cfg"
grid_before=$(od -An -tu4 -N4 "$APP/pelkin.cfg" | tr -d ' ')
start_editor
prefs
click_at 417 337   # grid: "Black"
{ head -c 84 "$APP/pelkin.cfg"; later 13; } >"$WORK/meanwhile.cfg"
cp "$WORK/meanwhile.cfg" "$APP/pelkin.cfg"
quit_editor; [ "$EDITOR_STATUS" = "0" ] || fail "did not quit cleanly"
[ "$(stat -c %s "$APP/pelkin.cfg")" = "4084" ] || fail "pelkin.cfg is $(stat -c %s "$APP/pelkin.cfg") bytes, not 4084"
cmp -s <(tail -c +85 "$APP/pelkin.cfg") <(tail -c +85 "$WORK/meanwhile.cfg") ||
  fail "the bytes after the fields this version knows did not come back as the file held them"
[ "$(od -An -tu4 -N4 "$APP/pelkin.cfg" | tr -d ' ')" != "$grid_before" ] || fail "the grid change was not saved"
pass "a later version's 4,084-byte pelkin.cfg comes back byte for byte past our fields"
