#!/usr/bin/env bash
# Saves a bank of N sprites of 32 x 32 from the Disk Op panel of the editor
# under Xvfb (the Packed box on, as it starts), from the click on Save until
# the new file is in place, beside `pelkin convert` writing the same bank
# packed with no window at all (which reads it first, so the ratio errs
# towards the editor).  What is left above the command line is the status
# line's progress and the click itself.  Each is repeated; min / median / max.
# Usage: bench/editor_save.sh BUILD_DIR [sprites] [repetitions] [scale]
# Should be: editor / command line at most about 1.5 (the click and the
# polling for the file are some tens of milliseconds of it).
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

now() { date +%s.%N; }
stats() { tr ' ' '\n' | sort -g | awk '{ v[NR] = $1 } END { printf "%.3f / %.3f / %.3f", v[1], v[int((NR + 1) / 2)], v[NR] }'; }

editor_times=() cli_times=()
start_editor big.dat
click_at 30 397  # the Disk Op panel
for r in $(seq 1 "$repetitions"); do
  rm -f "$WORK/out.dat"
  click_at 200 350
  for _ in $(seq 1 14); do press_key BackSpace; done
  xdotool type --delay 60 out; sleep 0.3
  t0=$(now)
  click_at 301 364
  until [ -e "$WORK/out.dat" ]; do sleep 0.01; done
  editor_times+=("$(echo "$(now) - $t0" | bc)")
  sleep 0.5
  t0=$(now)
  "$APP/pelkin" convert "$WORK/big.dat" "$WORK/cli.dat" --packed >/dev/null
  cli_times+=("$(echo "$(now) - $t0" | bc)")
  rm -f "$WORK/cli.dat"
done
quit_editor

ratios=()
for i in "${!editor_times[@]}"; do ratios+=("$(echo "${editor_times[$i]} / ${cli_times[$i]}" | bc -l)"); done
echo "save of $sprites sprites at scale $E2E_SCALE, seconds (min / median / max of $repetitions):"
echo "  editor, click to file:   $(echo "${editor_times[*]}" | stats)"
echo "  pelkin convert --packed: $(echo "${cli_times[*]}" | stats)"
echo "  editor / command line:   $(echo "${ratios[*]}" | stats)   should be <= ~1.5"
