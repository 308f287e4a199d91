#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: logic and widget tests,
# and the end-to-end tests of the real editor under Xvfb.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/scripts/setup.sh"
bash "$here/scripts/build.sh"
cd "$here/build"
ctest --output-on-failure -j"$(nproc)" "$@"
