#!/usr/bin/env bash
# Installs what is missing, checks that the source folders include one another
# only downward, builds, and runs every test: the model's tests without a
# screen, the logic and widget tests and the end-to-end tests of the real
# editor under Xvfb, then the unit tests again in a build with
# AddressSanitizer and UndefinedBehaviorSanitizer, then a short pass of every
# fuzz target.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc)"
bash "$here/scripts/setup.sh" --test
bash "$here/scripts/check_layers.sh"
bash "$here/scripts/build.sh"
(cd "$here/build" && ctest --output-on-failure -j"$jobs" "$@")

cmake -S "$here" -B "$here/build-sanitize" -DPELKIN_SANITIZE=ON -DPELKIN_BENCH=OFF \
      -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$here/build-sanitize" -j"$jobs" --target pelkin_tests pelkin_model_tests
export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
(cd "$here/build-sanitize" && ctest --output-on-failure -j"$jobs" -E '^(e2e\.|install_check$)' "$@")
bash "$here/scripts/fuzz.sh" 10
