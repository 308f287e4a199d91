#!/usr/bin/env bash
# Starts the editor under Xvfb, leaves it idle with the pointer still and prints
# the share of one core it used: in all, in its own main thread, and in the
# threads Allegro runs for itself.  Two bare Allegro programs with the same
# window are measured beside it (bench/idle_reference.cpp): one that only
# sleeps, the floor of the library, and one that also shows the mouse pointer
# as the editor must, for which Allegro runs a 10 ms timer of its own: the
# floor of any editor with a pointer.  With a scale (1 to 4) the editor's
# window is that many times the interface (PELKIN_SCALE), and so are the bare
# ones.
# Usage: bench/idle_cpu.sh BUILD_DIR [seconds] [scale]
set -euo pipefail
build="$(cd "${1:?build directory}" && pwd)"
seconds="${2:-10}"
scale="${3:-1}"
work="$(mktemp -d)"
xvfb_pid=""; pids=()
cleanup() {
  # SIGTERM can hang in Allegro's shutdown.
  for p in "${pids[@]}"; do { kill -KILL "$p"; wait "$p"; } 2>/dev/null || true; done
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

source "$(dirname "$0")/../scripts/xvfb.sh"
start_private_xvfb "$((640 * scale + 200))x$((480 * scale + 200))x24"
xvfb_pid=$XVFB_PID

(cd "$work" && PELKIN_SCALE="$scale" exec "$build/pelkin" >/dev/null 2>&1) &
editor=$!; pids+=("$editor")
"$build/bench/idle_reference" $((seconds + 10)) "$scale" &
reference=$!; pids+=("$reference")
"$build/bench/idle_reference" $((seconds + 10)) "$scale" pointer &
with_pointer=$!; pids+=("$with_pointer")
for _ in $(seq 1 100); do
  window=$(xdotool search --name '^Pelkin$' 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break; sleep 0.1
done
xdotool mousemove --window "$window" $((250 * scale)) $((150 * scale))
sleep 3  # past the fade-in

# CPU ticks of a process, of its first (main) thread.
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
main_ticks() { awk '{print $14 + $15}' "/proc/$1/task/$1/stat"; }
hz=$(getconf CLK_TCK)
e0=$(ticks "$editor"); m0=$(main_ticks "$editor"); r0=$(ticks "$reference"); p0=$(ticks "$with_pointer")
s0=$(date +%s.%N)
sleep "$seconds"
e1=$(ticks "$editor"); m1=$(main_ticks "$editor"); r1=$(ticks "$reference"); p1=$(ticks "$with_pointer")
s1=$(date +%s.%N)
awk -v scale="$scale" -v e="$((e1 - e0))" -v m="$((m1 - m0))" -v r="$((r1 - r0))" -v p="$((p1 - p0))" -v hz="$hz" -v s0="$s0" -v s1="$s1" 'BEGIN {
  t = s1 - s0
  printf "idle editor at %dx over %.1f s: %.2f %% of one core in all\n", scale, t, 100 * e / hz / t
  printf "  its own (main) thread:         %.2f %%\n", 100 * m / hz / t
  printf "  Allegro'"'"'s background threads:  %.2f %%\n", 100 * (e - m) / hz / t
  printf "bare Allegro window, sleeping:   %.2f %% (the floor of this library)\n", 100 * r / hz / t
  printf "  the same showing the pointer:  %.2f %% (the floor of an editor with a pointer)\n", 100 * p / hz / t
  printf "editor - bare window:            %+.2f points   goal <= +0.5; main thread goal <= 0.5 %%\n", 100 * (e - r) / hz / t
  printf "editor - bare window, pointer:   %+.2f points\n", 100 * (e - p) / hz / t
}'
