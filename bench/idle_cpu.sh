#!/usr/bin/env bash
# Starts the editor under Xvfb, leaves it idle with the pointer still for 10
# seconds and prints the share of one core it used.
# Usage: bench/idle_cpu.sh BUILD_DIR [seconds]
set -euo pipefail
build="$(cd "${1:?build directory}" && pwd)"
seconds="${2:-10}"
work="$(mktemp -d)"
xvfb_pid=""; editor_pid=""
trap '[ -n "$editor_pid" ] && kill $editor_pid 2>/dev/null; [ -n "$xvfb_pid" ] && kill $xvfb_pid 2>/dev/null; rm -rf "$work"' EXIT

for n in $(seq 141 190); do
  if [ ! -e "/tmp/.X$n-lock" ]; then
    Xvfb ":$n" -screen 0 800x600x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!; export DISPLAY=":$n"; break
  fi
done
for _ in $(seq 1 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

(cd "$work" && exec "$build/pelkin" >/dev/null 2>&1) &
editor_pid=$!
for _ in $(seq 1 100); do
  window=$(xdotool search --name '^Pelkin$' 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break; sleep 0.1
done
xdotool mousemove --window "$window" 250 150
sleep 3  # past the fade-in

ticks() { awk '{print $14 + $15}' "/proc/$editor_pid/stat"; }
hz=$(getconf CLK_TCK)
t0=$(ticks); s0=$(date +%s.%N)
sleep "$seconds"
t1=$(ticks); s1=$(date +%s.%N)
awk -v a="$t0" -v b="$t1" -v hz="$hz" -v s0="$s0" -v s1="$s1" \
  'BEGIN { printf "idle editor: %.2f %% of one core over %.1f s\n", 100 * (b - a) / hz / (s1 - s0), s1 - s0 }'
