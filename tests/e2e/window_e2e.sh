#!/usr/bin/env bash
# A window destroyed from outside, not closed with its close button: by
# another program (XDestroyWindow), or with the editor's whole X connection
# (XKillClient, as xkill does).  The editor ends as after a quit answered
# "Yes": exit status 0, the farewell line, the configuration saved as the
# Prefs say.
source "$(dirname "$0")/lib.sh"
start_xvfb
CFG="$APP/pelkin.cfg"

for how in --destroy --kill; do
  rm -f "$CFG"
  start_editor
  "$BUILD_DIR/tests/wm_close" "$how" "$WINDOW"
  wait_editor
  [ "$EDITOR_STATUS" = "0" ] || fail "$how: exit status $EDITOR_STATUS; stderr: $(cat "$WORK/stderr")"
  grep -q "Thank you for using Pelkin" "$WORK/stdout" || fail "$how: no farewell line"
  [ "$(stat -c %s "$CFG" 2>/dev/null)" = "84" ] || fail "$how: the configuration was not saved"
  pass "window ended with $how: the editor quit, configuration saved"
done

# With "Save prefs when exiting" unticked, nothing is written.
rm -f "$CFG"
start_editor
click_at 30 417   # the Prefs panel
click_at 132 460  # Save prefs when exiting: off
move_to 250 200
"$BUILD_DIR/tests/wm_close" --destroy "$WINDOW"
wait_editor
[ "$EDITOR_STATUS" = "0" ] || fail "exit status $EDITOR_STATUS"
[ ! -e "$CFG" ] || fail "the configuration was saved although the Prefs say not to"
pass "with Save prefs off, nothing is saved"

# The close button still asks first.
start_editor
"$BUILD_DIR/tests/wm_close" "$WINDOW"
sleep 0.5
kill -0 "$EDITOR_PID" 2>/dev/null || fail "the close button ended the editor without the question"
press_key Escape
wait_editor
[ "$EDITOR_STATUS" = "0" ] || fail "exit status $EDITOR_STATUS after the close button and Esc"
pass "the close button still asks"
