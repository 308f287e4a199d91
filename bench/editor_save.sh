#!/usr/bin/env bash
# Saves a bank of N sprites of 32 x 32 from the Disk Op panel of the editor
# under Xvfb (the Packed box ticked: the load of the plain file unticks it),
# from the release of the mouse button on Save until the new file is in
# place, beside `pelkin convert` writing the same bank packed with no window
# at all (which reads it first, so the ratio errs towards the editor).  What
# is left above the command line is the status line's progress.  The
# pointer's move and the press come before the clock starts, and xdotool has
# sent the release when it starts; a watcher started before the click sees
# the file appear within a millisecond, so neither the script's sleeps nor
# its xdotool runs count in the editor's time.  Each is repeated; min /
# median / max.
# Usage: bench/editor_save.sh BUILD_DIR [sprites] [repetitions] [scale]
# Should be: editor / command line at most about 1.5.
set -euo pipefail
build_arg="${1:?build directory}"
sprites="${2:-50000}"
repetitions="${3:-5}"
export E2E_SCALE="${4:-1}"
source "$(dirname "$0")/../tests/e2e/lib.sh" "$build_arg"
start_xvfb

names=()
for i in $(seq 1 "$sprites"); do names+=("S$i:32x32:$((i % 256))"); done
python3 "$(dirname "$0")/../tests/e2e/make_datafile.py" "$WORK/big.dat" "${names[@]}"

stats() { tr ' ' '\n' | sort -g | awk '{ v[NR] = $1 } END { printf "%.3f / %.3f / %.3f", v[1], v[int((NR + 1) / 2)], v[NR] }'; }
minus() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.6f", a - b }'; }
divided() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.6f", a / b }'; }

# Prints the moment FILE appears, in seconds since the epoch as
# $EPOCHREALTIME gives them, looking every millisecond.
watch_for() {
  python3 -c '
import os, sys, time
while not os.path.exists(sys.argv[1]):
    time.sleep(0.001)
print("%.6f" % time.time())' "$1"
}

editor_times=() cli_times=()
start_editor big.dat
click_at 30 397  # the Disk Op panel
click_at 118 470  # Packed on
for r in $(seq 1 "$repetitions"); do
  rm -f "$WORK/out.dat"
  click_at 200 350
  for _ in $(seq 1 14); do press_key BackSpace; done
  xdotool type --delay 60 out; sleep 0.3
  watch_for "$WORK/out.dat" > "$SCRATCH/seen" &
  watcher=$!
  point_at 301 364; sleep 0.15
  xdotool mousedown 1; sleep 0.1
  xdotool mouseup 1
  t0=$EPOCHREALTIME
  wait "$watcher"
  editor_times+=("$(minus "$(cat "$SCRATCH/seen")" "$t0")")
  sleep 0.5
  t0=$EPOCHREALTIME
  "$APP/pelkin" convert "$WORK/big.dat" "$WORK/cli.dat" --packed >/dev/null
  cli_times+=("$(minus "$EPOCHREALTIME" "$t0")")
  rm -f "$WORK/cli.dat"
done
quit_editor

ratios=()
for i in "${!editor_times[@]}"; do ratios+=("$(divided "${editor_times[$i]}" "${cli_times[$i]}")"); done
echo "save of $sprites sprites at scale $E2E_SCALE, seconds (min / median / max of $repetitions):"
echo "  editor, button released to file: $(echo "${editor_times[*]}" | stats)"
echo "  pelkin convert --packed:          $(echo "${cli_times[*]}" | stats)"
echo "  editor / command line:            $(echo "${ratios[*]}" | stats)   should be <= ~1.5"
