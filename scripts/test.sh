#!/usr/bin/env bash
# Installs what is missing, checks that the source folders include one another
# only downward, builds, and runs every test: the model's tests without a
# screen, the logic and widget tests and the end-to-end tests of the real
# editor under Xvfb, then the unit tests again in a build with
# AddressSanitizer and UndefinedBehaviorSanitizer, then a short pass of every
# fuzz target.
#
# Arguments go to both ctest runs (`bash scripts/test.sh -R Pcx`).  ctest keeps
# only the last exclusion it is given, so every -E REGEX (--exclude-regex) of
# the caller's is joined into one with the sanitizer pass's own, which leaves
# out the end-to-end tests it builds no helpers for.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc)"

# Sets CTEST_ARGS to the arguments "$@" with their exclusions and `base`
# (a regex, or empty) as one -E.
ctest_arguments() {
  local base="$1" excluded=() joined="" pattern
  shift
  CTEST_ARGS=()
  [ -z "$base" ] || excluded+=("$base")
  while [ $# -gt 0 ]; do
    case "$1" in
      -E|--exclude-regex)
        [ $# -ge 2 ] || { echo "scripts/test.sh: $1 needs a regular expression" >&2; exit 2; }
        excluded+=("$2"); shift 2 ;;
      --exclude-regex=*) excluded+=("${1#*=}"); shift ;;
      *) CTEST_ARGS+=("$1"); shift ;;
    esac
  done
  for pattern in ${excluded[@]+"${excluded[@]}"}; do joined+="${joined:+|}($pattern)"; done
  if [ -n "$joined" ]; then CTEST_ARGS+=(-E "$joined"); fi
}

bash "$here/scripts/setup.sh" --test
bash "$here/scripts/check_layers.sh"
bash "$here/scripts/build.sh"
ctest_arguments "" "$@"
(cd "$here/build" && ctest --output-on-failure -j"$jobs" ${CTEST_ARGS[@]+"${CTEST_ARGS[@]}"})

cmake -S "$here" -B "$here/build-sanitize" -DPELKIN_SANITIZE=ON -DPELKIN_BENCH=OFF \
      -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$here/build-sanitize" -j"$jobs" --target pelkin_tests pelkin_model_tests
export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest_arguments '^(e2e\.|install_check$)' "$@"
(cd "$here/build-sanitize" && ctest --output-on-failure -j"$jobs" "${CTEST_ARGS[@]}")
bash "$here/scripts/fuzz.sh" 10
