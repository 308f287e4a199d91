#!/usr/bin/env bash
# Runs a command (a benchmark with --window) against a private Xvfb display of
# its own, so that the real-window figures need no desktop and disturb none.
# Usage: bench/on_xvfb.sh COMMAND [ARG ...]
set -euo pipefail
source "$(dirname "$0")/../scripts/xvfb.sh"
start_private_xvfb
trap 'kill "$XVFB_PID" 2>/dev/null || true' EXIT
"$@"
