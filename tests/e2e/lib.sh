# Helpers for end-to-end tests: the real editor in an Xvfb display, driven by
# xdotool with press and release as separate steps (a polling loop can miss a
# combined click), screenshots through xwd and ImageMagick.
#
# E2E_SCALE=N (1 when unset) runs a test against a window N times the size of
# the interface: the editor starts with PELKIN_SCALE=N, every position the
# helpers point at is an interface position multiplied by N, and every
# screenshot is checked to be made of N x N blocks and then shrunk back to
# 640 x 480, so a test's coordinates and expected pixels hold at every scale.
set -euo pipefail

BUILD_DIR="$(cd "${1:?build directory}" && pwd)"
WORK="$(mktemp -d)"
# The helpers' own files, out of $WORK: the editor runs there and lists it.
SCRATCH="$(mktemp -d)"
CONVERT=/usr/bin/convert
COMPARE=/usr/bin/compare
XVFB_PID=""
EDITOR_PID=""
WINDOW=""
SCALE="${E2E_SCALE:-1}"

# An editor still running here belongs to a failed test: it is killed outright
# (Allegro's own handler of SIGTERM can hang in its shutdown).
cleanup() {
  [ -n "$EDITOR_PID" ] && kill -KILL "$EDITOR_PID" 2>/dev/null || true
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$WORK" "$SCRATCH"
}
trap cleanup EXIT

# On failure the window as it was goes to $E2E_SHOTS (when set) for a look.
fail() {
  echo "FAIL: $*" >&2
  if [ -n "${E2E_SHOTS:-}" ] && [ -n "$WINDOW" ]; then
    mkdir -p "$E2E_SHOTS"; screenshot_window "$E2E_SHOTS/$(basename "$0" .sh).png" || true
  fi
  exit 1
}
pass() { echo "ok: $*"; }

source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xvfb.sh"
# The screen is large enough for the window at $SCALE unless a size is given.
start_xvfb() {
  local screen="${1:-}"
  if [ -z "$screen" ] && [ "$SCALE" != 1 ]; then
    screen="$((640 * SCALE + 200))x$((480 * SCALE + 200))x24"
  fi
  start_private_xvfb ${screen:+"$screen"} || fail "Xvfb did not start"
}

# A private copy of the editor with its two companion files, so that the
# configuration it saves at exit (beside the program) is this test's alone.
APP="$WORK/app"
mkdir -p "$APP"
cp "$BUILD_DIR/pelkin" "$BUILD_DIR/pelkin.dat" "$BUILD_DIR/filters.rc" "$APP/"

# Starts the editor (extra arguments are passed on) in $WORK and waits for its
# window.  Standard output goes to $WORK/stdout.
start_editor() {
  if [ "$SCALE" != 1 ]; then export PELKIN_SCALE="$SCALE"; fi
  (cd "$WORK" && exec "$APP/pelkin" "$@" >"$WORK/stdout" 2>"$WORK/stderr") &
  EDITOR_PID=$!
  for _ in $(seq 1 100); do
    WINDOW=$(xdotool search --name '^Pelkin$' 2>/dev/null | head -n 1 || true)
    [ -n "$WINDOW" ] && break
    sleep 0.1
  done
  [ -n "$WINDOW" ] || fail "no editor window; stdout: $(cat "$WORK/stdout")"
  sleep 1.5  # the fade-in
}

# Waits (up to 10 s) for the editor to end and puts its exit status in
# EDITOR_STATUS; an editor still running then fails the test.  (Not in a
# $(...) subshell: only this shell can wait for it.)
wait_editor() {
  EDITOR_STATUS=0
  for _ in $(seq 1 100); do
    kill -0 "$EDITOR_PID" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$EDITOR_PID" 2>/dev/null && fail "the editor is still running 10 s later"
  wait "$EDITOR_PID" || EDITOR_STATUS=$?
  EDITOR_PID=""
}

press_key() {
  xdotool keydown "$1"; sleep 0.1; xdotool keyup "$1"; sleep 0.3
}

# Moves the pointer over interface pixel (x, y): window pixel (N x, N y).
point_at() { xdotool mousemove --window "$WINDOW" $(($1 * SCALE)) $(($2 * SCALE)); }

click_at() {
  local button="${3:-1}"
  point_at "$1" "$2"; sleep 0.15
  xdotool mousedown "$button"; sleep 0.1; xdotool mouseup "$button"; sleep 0.4
}

move_to() { point_at "$1" "$2"; sleep 0.2; }

# Saves the window as it is, at its own size.
screenshot_window() {
  xwd -id "$WINDOW" -silent | "$CONVERT" xwd:- "png:$1"
}

# Saves the window as PNG at the interface's size.  A scaled window must show
# every interface pixel as one N x N block: shrunk by sampling and enlarged
# again it is the same picture.
screenshot() {
  if [ "$SCALE" = 1 ]; then screenshot_window "$1"; return; fi
  local raw="$SCRATCH/window.png" size
  screenshot_window "$raw"
  size=$("$CONVERT" "$raw" -format '%wx%h' info:)
  [ "$size" = "$((640 * SCALE))x$((480 * SCALE))" ] || fail "the window is $size at scale $SCALE"
  "$CONVERT" "$raw" -sample 640x480\! "png:$1"
  "$CONVERT" "$1" -sample "$size"\! "$SCRATCH/enlarged.png"
  [ "$(differing_pixels "$raw" "$SCRATCH/enlarged.png")" = "0" ] \
    || fail "the window's pixels are not ${SCALE} x ${SCALE} blocks (${1##*/})"
}

# Number of pixels in which two screenshots differ.
differing_pixels() {
  "$COMPARE" -metric AE "$1" "$2" null: 2>&1 | awk '{print int($1)}'
}

# Bounding box "WxH+X+Y" of the pixels in which two screenshots differ.
difference_box() {
  "$COMPARE" "$1" "$2" -compose src -highlight-color white -lowlight-color black "$SCRATCH/diff.png" >/dev/null 2>&1 || true
  "$CONVERT" "$SCRATCH/diff.png" -trim -format '%wx%h%O' info: 2>/dev/null
}

# Colour of one pixel as "r,g,b" (8 bits each).
pixel_at() {
  "$CONVERT" "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}

# Screen centre of sprite pixel (x, y) on the canvas of a 32 x 32 sprite.
cell_x() { echo $((58 + 8 * $1 + 4)); }
cell_y() { echo $((16 + 8 * $1 + 4)); }

# Presses at one point, moves to another while held, releases there.
drag() {
  point_at "$1" "$2"; sleep 0.15
  xdotool mousedown 1; sleep 0.15
  point_at "$3" "$4"; sleep 0.2
  xdotool mouseup 1; sleep 0.3
}

# Colour of sprite pixel (x, y) as the canvas shows it.
cell_color() { pixel_at "$1" "$(cell_x "$2")" "$(cell_y "$3")"; }

# The canvas part of a screenshot, for comparing the sprite alone.
canvas_of() { "$CONVERT" "$1" -crop 264x264+54+12 +repage "png:$2"; }

# Selects the block between two sprite pixels with Left Shift held.
select_block() {
  move_to "$(cell_x "$1")" "$(cell_y "$2")"
  xdotool keydown Shift_L; sleep 0.2
  move_to "$(cell_x "$3")" "$(cell_y "$4")"
  xdotool keyup Shift_L; sleep 0.3
}

# A rectangle WxH+X+Y of a screenshot.
region_of() { "$CONVERT" "$1" -crop "$2" +repage "png:$3"; }

# Esc, then Esc again once the quit question is up (it empties the keyboard
# buffer when it opens).  With unsaved work Esc answers "No" there: a test
# that leaves some answers y instead, told by the question's wider box, which
# names the work (the plain question is 313 pixels wide).  The exit status
# goes to EDITOR_STATUS.
quit_editor() {
  local box width
  screenshot "$SCRATCH/before_quit.png"
  press_key Escape
  sleep 1
  screenshot "$SCRATCH/quit_question.png"
  box=$(difference_box "$SCRATCH/before_quit.png" "$SCRATCH/quit_question.png")
  width=${box%%x*}
  if [ -n "$width" ] && [ "$width" -gt 400 ]; then press_key y; else press_key Escape; fi
  wait_editor
}
