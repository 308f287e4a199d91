#!/usr/bin/env bash
# Plays a run of 20 frames at 32 frames per second in the Anim panel of the
# editor under Xvfb and prints how many frames a second the preview really
# showed and the share of one core the editor used meanwhile, beside a bare
# Allegro program with the same window that shows 32 frames a second and does
# nothing else (bench/playback_reference.cpp), the floor of the library.  The
# frames are counted from outside: a small X client reads one pixel of the
# preview every 2 ms, and every frame has a colour of its own.
# Usage: bench/anim_playback.sh BUILD_DIR [seconds]
set -euo pipefail
build="$(cd "${1:?build directory}" && pwd)"
seconds="${2:-10}"
source_dir="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mktemp -d)"
xvfb_pid=""; editor=""; reference=""
cleanup() {
  # SIGTERM can hang in Allegro's shutdown.
  [ -n "$editor" ] && { kill -KILL "$editor"; wait "$editor"; } 2>/dev/null || true
  [ -n "$reference" ] && { kill -KILL "$reference"; wait "$reference"; } 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

source "$(dirname "$0")/../scripts/xvfb.sh"
start_private_xvfb 1400x600x24  # room for the reference's window beside the editor's
xvfb_pid=$XVFB_PID

# Twenty 32 x 32 sprites, each of its own colour (10 … 29).
frames=()
for i in $(seq 0 19); do frames+=("$(printf 'F%02d' "$i"):32x32:$((10 + i))"); done
python3 "$source_dir/tests/e2e/make_datafile.py" "$work/run.dat" "${frames[@]}"

(cd "$work" && exec "$build/pelkin" "$work/run.dat" >/dev/null 2>&1) &
editor=$!
window=""
for _ in $(seq 1 100); do
  window=$(xdotool search --name '^Pelkin$' 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break; sleep 0.1
done
[ -n "$window" ] || { echo "no editor window" >&2; exit 1; }
sleep 2  # past the fade-in

# Press and release as separate steps: a polling loop can miss a combined click.
move() { xdotool mousemove --window "$window" "$1" "$2"; sleep 0.2; }
click() { move "$1" "$2"; xdotool mousedown 1; sleep 0.1; xdotool mouseup 1; sleep 0.4; }
hold() { move "$1" "$2"; xdotool mousedown 1; sleep "$3"; xdotool mouseup 1; sleep 0.4; }

click 40 369    # panel list: Anim
click 322 336   # the last sprite read is current: it becomes END
click 520 67    # the bank's first cell
click 203 336   # ... becomes START
click 242 416   # Loop
hold 300 428 2  # speed up, held until it stops at 32
click 244 461   # play
move 420 200    # out of the way; moving does not stop playback

# One pixel of the preview's centre, read every 2 ms; a change is a new frame.
cat >"$work/count_frames.py" <<'EOF'
import ctypes, ctypes.util, sys, time
x = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11"))
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XGetImage.restype = ctypes.c_void_p
x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                        ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x.XGetPixel.restype = ctypes.c_ulong
x.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
x.XDestroyImage.argtypes = [ctypes.c_void_p]
window, px, py, seconds = int(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3]), float(sys.argv[4])
display = x.XOpenDisplay(None)
ALL_PLANES, Z_PIXMAP = 0xFFFFFFFF, 2
last, changes, samples, colours = None, 0, 0, set()
start = time.monotonic()
while time.monotonic() - start < seconds:
    image = x.XGetImage(display, window, px, py, 1, 1, ALL_PLANES, Z_PIXMAP)
    if image:
        pixel = x.XGetPixel(image, 0, 0)
        x.XDestroyImage(image)
        samples += 1
        colours.add(pixel)
        if last is not None and pixel != last:
            changes += 1
        last = pixel
    time.sleep(0.002)
elapsed = time.monotonic() - start
print(changes, samples, len(colours), elapsed)
EOF

"$build/bench/playback_reference" $((seconds + 5)) &
reference=$!
for _ in $(seq 1 50); do
  reference_window=$(xdotool search --name '^playback reference$' 2>/dev/null | head -n 1 || true)
  [ -n "$reference_window" ] && break; sleep 0.1
done
[ -n "$reference_window" ] || { echo "no reference window" >&2; exit 1; }
xdotool windowmove "$reference_window" 700 0  # off the editor's preview, which is read
sleep 1

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
main_ticks() { awk '{print $14 + $15}' "/proc/$1/task/$1/stat"; }
hz=$(getconf CLK_TCK)
e0=$(ticks "$editor"); m0=$(main_ticks "$editor"); r0=$(ticks "$reference"); s0=$(date +%s.%N)
read -r changes samples colours elapsed < <(python3 "$work/count_frames.py" "$window" 425 400 "$seconds")
e1=$(ticks "$editor"); m1=$(main_ticks "$editor"); r1=$(ticks "$reference"); s1=$(date +%s.%N)

xdotool keydown x; sleep 0.1; xdotool keyup x  # a key ends playback

awk -v c="$changes" -v n="$samples" -v k="$colours" -v t="$elapsed" -v e="$((e1 - e0))" -v m="$((m1 - m0))" \
    -v r="$((r1 - r0))" -v hz="$hz" -v s0="$s0" -v s1="$s1" 'BEGIN {
  w = s1 - s0
  printf "playback of 20 frames at 32 fps over %.1f s (%d samples, %d colours seen)\n", t, n, k
  printf "  frames shown per second:       %.1f   goal >= 31 (of the 32 asked)\n", c / t
  printf "  editor CPU, share of one core: %.2f %% in all, %.2f %% in its main thread   goal < 2 %%\n", \
         100 * e / hz / w, 100 * m / hz / w
  printf "bare Allegro window showing 32 frames a second: %.2f %% (the floor of this library)\n", 100 * r / hz / w
  printf "editor - bare window:          %+.2f points\n", 100 * (e - r) / hz / w
}'
