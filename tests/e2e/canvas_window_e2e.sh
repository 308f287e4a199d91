#!/usr/bin/env bash
# The canvas drawn on the real X11 window (tests/window/), on a private Xvfb:
# what the server shows must be what the reference renderer draws.
set -euo pipefail
build="$(cd "${1:?build directory}" && pwd)"
source "$(dirname "$0")/../../scripts/xvfb.sh"
start_private_xvfb
trap 'kill "$XVFB_PID" 2>/dev/null || true' EXIT
"$build/tests/pelkin_window_tests"
