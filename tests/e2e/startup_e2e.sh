#!/usr/bin/env bash
# Start-up, the quit question and shutdown of the real editor.
source "$(dirname "$0")/lib.sh"
start_xvfb

start_editor
grep -q "^datafile position : $APP/pelkin.dat" "$WORK/stdout" || fail "datafile position line: $(cat "$WORK/stdout")"
grep -q "filters position : $APP/filters.rc" "$WORK/stdout" || fail "filters position line"
pass "position lines"

move_to 600 400
screenshot "$WORK/main.png"
# After the fade-in the screen is no longer black: the panels' blue shows.
[ "$(pixel_at "$WORK/main.png" 200 400)" != "0,0,0" ] || fail "screen still black after the fade-in"
pass "faded in"

press_key Escape
screenshot "$WORK/question.png"
box=$(difference_box "$WORK/main.png" "$WORK/question.png")
[ -n "$box" ] || fail "Esc showed no box"
w=${box%%x*}; rest=${box#*x}; h=${rest%%+*}; rest=${rest#*+}; x=${rest%%+*}; y=${rest#*+}
cx=$((x + w / 2)); cy=$((y + h / 2))
[ $((cx - 320)) -ge -2 ] && [ $((cx - 320)) -le 2 ] && [ $((cy - 240)) -ge -2 ] && [ $((cy - 240)) -le 2 ] \
  || fail "the quit box is not centred: $box"
pass "quit question centred ($box)"

# "  No   " is the second button, right of the centre on the buttons' row.
click_at $((320 + w / 4)) $((y + h * 6 / 8))
screenshot "$WORK/after_no.png"
[ "$(differing_pixels "$WORK/main.png" "$WORK/after_no.png")" = "0" ] || fail "screen differs after No"
pass "No restores the screen pixel for pixel"

quit_editor; status=$EDITOR_STATUS
[ "$status" = "0" ] || fail "exit status $status after Esc Esc"
grep -q "Thank you for using Pelkin" "$WORK/stdout" || fail "no farewell line"
pass "Esc Esc quits with the farewell line"

# The window's close button asks the same question.
start_editor
"$BUILD_DIR/tests/wm_close" "$WINDOW"
sleep 0.5
kill -0 "$EDITOR_PID" 2>/dev/null || fail "close button ended the editor without the question"
press_key Escape
wait_editor; status=$EDITOR_STATUS
[ "$status" = "0" ] || fail "exit status $status after the close button and Esc"
pass "close button leads to the quit question"

# Started through a link in another folder (as ~/bin/pk would be), the editor
# finds its companion files beside its real file, not beside the link.
mkdir -p "$WORK/bin"
ln -s "$APP/pelkin" "$WORK/bin/pk"
(cd "$WORK" && exec "$WORK/bin/pk" >"$WORK/stdout" 2>"$WORK/stderr") &
EDITOR_PID=$!
for _ in $(seq 1 100); do
  grep -q "^datafile position" "$WORK/stdout" 2>/dev/null && break
  sleep 0.1
done
grep -q "^datafile position : $APP/pelkin.dat" "$WORK/stdout" || fail "through a link: $(cat "$WORK/stdout")"
sleep 1
kill -0 "$EDITOR_PID" 2>/dev/null || fail "through a link the editor did not start: $(cat "$WORK/stdout")"
kill -KILL "$EDITOR_PID"; wait "$EDITOR_PID" 2>/dev/null || true; EDITOR_PID=""
pass "started through a link, it finds its files"
