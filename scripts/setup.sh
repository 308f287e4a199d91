#!/usr/bin/env bash
# Installs what Pelkin needs from Debian, through sudo when not root, and only
# what is missing.  Without sudo it names what root must install and stops.
#
#   scripts/setup.sh          what building and running the editor needs
#   scripts/setup.sh --test   that, and what the tests, benchmarks and fuzzing need
#
# Works on the Debian releases that ship Allegro 4.4 (bullseye, bookworm, trixie):
# the one package whose name follows the release, clang's runtime with
# libFuzzer and the sanitizers, is looked up for the clang that is installed.
set -euo pipefail

build_packages=(build-essential cmake pkg-config liballegro4-dev libpng-dev libgif-dev zlib1g-dev libx11-dev)
test_packages=(googletest libgtest-dev libbenchmark-dev xvfb xdotool x11-apps x11-utils
               imagemagick python3 clang desktop-file-utils libxfixes-dev)

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
updated=""

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }

install_missing() {
  local missing=() p
  for p in "$@"; do installed "$p" || missing+=("$p"); done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ -n "$sudo" ] && ! command -v sudo >/dev/null 2>&1; then
    echo "scripts/setup.sh: sudo is not installed; as root, install what is missing:" >&2
    echo "  apt-get install ${missing[*]}" >&2
    exit 1
  fi
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  if [ -z "$updated" ]; then $sudo apt-get update -qq; updated=1; fi
  $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
}

# libFuzzer and the sanitizer runtimes of the installed clang: their own
# package from clang 14 on (libclang-rt-N-dev), part of libclang-common-N-dev
# before.
clang_runtime_package() {
  local major
  major=$(clang --version | sed -n 's/.*clang version \([0-9]*\).*/\1/p' | head -n 1)
  if apt-cache show "libclang-rt-$major-dev" >/dev/null 2>&1; then
    echo "libclang-rt-$major-dev"
  else
    echo "libclang-common-$major-dev"
  fi
}

# node and npm run the engines' loaders over the sheets the command line
# writes (tests/cli/sheet_engines_cli.sh).  Debian's nodejs and npm, unless
# node and npm are already there: another build of Node.js that brings its
# own npm (NodeSource's nodejs package does) conflicts with Debian's npm.
install_node() {
  if command -v node >/dev/null 2>&1 && command -v npm >/dev/null 2>&1; then return 0; fi
  install_missing nodejs npm
}

install_missing "${build_packages[@]}"
if [ "${1:-}" = "--test" ]; then
  install_missing "${test_packages[@]}"
  install_missing "$(clang_runtime_package)"
  install_node
fi
