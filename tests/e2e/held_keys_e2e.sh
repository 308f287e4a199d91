#!/usr/bin/env bash
# A key still held when a box opens, and its repeats (X repeats a held key
# after about 0.6 s), never answer the box: Esc held for over a second at the
# quit question, or at an error box shown at start-up, leaves the editor
# running.  Boxes shown at start-up are readable; Esc there closes the box
# alone and the main screen comes up.
source "$(dirname "$0")/lib.sh"
start_xvfb

hold_key() { xdotool keydown "$1"; sleep "$2"; xdotool keyup "$1"; sleep 0.4; }
running() { kill -0 "$EDITOR_PID" 2>/dev/null; }
# Pixels of a screenshot that are not black.
lit_pixels() {
  "$CONVERT" "$1" -fill white +opaque black -fill black -opaque black -format '%[fx:int(mean*w*h)]' info:
}

start_editor
move_to 600 400
screenshot "$WORK/main.png"
hold_key Escape 1.3
running || fail "holding Esc at the quit question quit the editor"
screenshot "$WORK/question.png"
[ -n "$(difference_box "$WORK/main.png" "$WORK/question.png")" ] || fail "no quit question shown"
pass "Esc held for 1.3 s: the quit question stays open"
press_key Escape
wait_editor
[ "$EDITOR_STATUS" = "0" ] || fail "a fresh Esc did not quit (status $EDITOR_STATUS)"
pass "a fresh Esc answers it"

# A datafile that is none: its error box comes up before the main screen.
printf 'not a datafile at all' >"$WORK/junk.dat"
start_editor "$WORK/junk.dat"
# The window may be up before the box is drawn in it.
for _ in $(seq 1 20); do
  screenshot "$WORK/error.png"
  [ "$(lit_pixels "$WORK/error.png")" -gt 2000 ] && break
  sleep 0.5
done
[ "$(lit_pixels "$WORK/error.png")" -gt 2000 ] || fail "the start-up error box is not readable (black screen)"
pass "the start-up error box is readable"
hold_key Escape 1.3
running || fail "holding Esc at the start-up error box quit the editor"
move_to 600 400
# The main screen fades in after the box; on a busy machine that takes longer
# than its nominal second, so the screen is looked at until it is the main
# screen or 15 s have gone by.
for _ in $(seq 1 30); do
  sleep 0.5
  screenshot "$WORK/main2.png"
  [ "$(differing_pixels "$WORK/main.png" "$WORK/main2.png")" = "0" ] && break
done
[ "$(differing_pixels "$WORK/main.png" "$WORK/main2.png")" = "0" ] \
  || fail "after Esc at the start-up error box the screen is not the main screen"
pass "Esc held at the error box: it closed alone, and the main screen came up"
quit_editor
[ "$EDITOR_STATUS" = "0" ] || fail "did not quit cleanly (status $EDITOR_STATUS)"
