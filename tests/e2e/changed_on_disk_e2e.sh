#!/usr/bin/env bash
# The real editor against the command line: the editor loads x.dat, the
# command line imports a sprite into it, and Save over x asks "x.dat was
# changed by another program: replace it ?"; "No" keeps the command line's
# sprite, "Yes" replaces the file, and the next Save asks nothing.  A save
# while another program holds the folder waits, the window alive and the
# status line saying so, and goes on once the folder is free.
source "$(dirname "$0")/lib.sh"
start_xvfb
python3 "$(dirname "$0")/make_datafile.py" "$WORK/x.dat" HERO:16x16:200
python3 "$(dirname "$0")/../cli/cli_images.py" pcx "$SCRATCH/zap.pcx" 12 10 3
start_editor x.dat

type_name() {
  click_at 200 350
  for _ in $(seq 1 14); do press_key BackSpace; done
  xdotool type --delay 120 "$1"; sleep 0.3
}
save() { click_at 301 364; }
sprites() { "$APP/pelkin" list "$WORK/x.dat" | awk '$2 == "BMP" {print $NF}' | tr '\n' ' '; }
inode() { stat -c %i "$WORK/x.dat"; }

click_at 30 397   # the Disk Op panel
type_name x
move_to 300 250
screenshot "$WORK/before.png"

"$APP/pelkin" import "$WORK/x.dat" "$SCRATCH/zap.pcx" >/dev/null || fail "the command line's import failed"
[ "$(sprites)" = "HERO ZAP " ] || fail "the import gave $(sprites)"
theirs="$(md5sum < "$WORK/x.dat")"

# Saved over: the question, and nothing written before its answer.
save
move_to 300 250
screenshot "$WORK/question.png"
[ "$(differing_pixels "$WORK/before.png" "$WORK/question.png")" -gt 2000 ] || fail "no question before saving over x.dat"
[ "$(md5sum < "$WORK/x.dat")" = "$theirs" ] || fail "x.dat was written before the question was answered"
press_key Right; press_key Return   # "  No   "
[ "$(md5sum < "$WORK/x.dat")" = "$theirs" ] || fail "No replaced x.dat"
[ "$(sprites)" = "HERO ZAP " ] || fail "after No x.dat holds $(sprites)"
pass "a save over x.dat changed by the command line asks, and No keeps its sprite"

save
move_to 300 250
screenshot "$WORK/question_again.png"
[ "$(differing_pixels "$WORK/question.png" "$WORK/question_again.png")" = 0 ] || fail "the question was not asked again"
press_key Return   # "  Yes  "
sleep 0.5
[ "$(sprites)" = "HERO " ] || fail "after Yes x.dat holds $(sprites)"
pass "asked again, Yes replaces x.dat with the bank"

# The editor's own file again: saved at once.
before_inode="$(inode)"
save
move_to 300 250
[ "$(inode)" != "$before_inode" ] || fail "the save after Yes did not save at once"
screenshot "$WORK/no_question.png"
[ "$(differing_pixels "$WORK/before.png" "$WORK/no_question.png")" = 0 ] || fail "a box is up after saving the editor's own file"
pass "the editor's own file again: no question"

# The folder held by another program for 5 s (flock holds it before it
# starts its command).
flock --close "$WORK" sleep 5 & holder=$!
for _ in $(seq 100); do pgrep -P "$holder" >/dev/null && break; sleep 0.05; done
before_inode="$(inode)"
save
move_to 320 200
sleep 1
screenshot "$WORK/waiting.png"
region_of "$WORK/before.png" 201x17+60+290 "$WORK/status_before.png"
region_of "$WORK/waiting.png" 201x17+60+290 "$WORK/status_waiting.png"
[ "$(differing_pixels "$WORK/status_before.png" "$WORK/status_waiting.png")" -gt 50 ] || fail "the status line does not say that the save waits"
# The rest of the screen stays as it was drawn: canvas, bank, file list, palette.
for part in 264x264+54+12 150x290+486+30 110x150+374+322 130x150+508+322; do
  region_of "$WORK/before.png" "$part" "$WORK/part_before.png"
  region_of "$WORK/waiting.png" "$part" "$WORK/part_waiting.png"
  [ "$(differing_pixels "$WORK/part_before.png" "$WORK/part_waiting.png")" = 0 ] \
    || fail "the screen changed during the wait ($part)"
done
[ "$(inode)" = "$before_inode" ] || fail "saved while another program held the folder"
wait "$holder"
sleep 1
[ "$(inode)" != "$before_inode" ] || fail "the save did not go on once the folder was free"
move_to 300 250
screenshot "$WORK/after_wait.png"
[ "$(differing_pixels "$WORK/before.png" "$WORK/after_wait.png")" = 0 ] || fail "the screen after the wait is not as before (status line, box)"
pass "a save waits for a held folder with the status line saying so, and goes on once it is free"

quit_editor
[ "$EDITOR_STATUS" = 0 ] || fail "the editor ended with $EDITOR_STATUS"
