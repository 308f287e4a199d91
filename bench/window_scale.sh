#!/usr/bin/env bash
# The editor's window at scales 1 to 4 under Xvfb: the time of a change of the
# whole screen shown, of the whole main screen drawn and shown, of one step of
# a palette slider (which recolours the whole window), of the fades, and the
# editor's idle CPU beside a bare Allegro window of the same size.
# Usage: bench/window_scale.sh BUILD_DIR [idle seconds]
set -euo pipefail
build="$(cd "${1:?build directory}" && pwd)"
seconds="${2:-10}"
here="$(cd "$(dirname "$0")" && pwd)"
xvfb_pid=""
trap '[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true' EXIT

source "$here/../scripts/xvfb.sh"
start_private_xvfb 2760x2120x24  # room for the 4x window
xvfb_pid=$XVFB_PID
for scale in 1 2 3 4; do
  "$build/bench/window_timing" "$build" "$scale" | grep '^scale'
done
kill "$xvfb_pid"; xvfb_pid=""

# Idle CPU at the four scales side by side (each with its own X server), so
# that whatever else the machine does weighs on all four alike.
out="$(mktemp -d)"
for scale in 1 2 3 4; do
  bash "$here/idle_cpu.sh" "$build" "$seconds" "$scale" >"$out/$scale" &
done
wait
for scale in 1 2 3 4; do grep -E "idle editor|main\) thread|bare Allegro" "$out/$scale"; done
rm -rf "$out"
