#!/usr/bin/env bash
# Installs what Pelkin needs to build, run and test on Debian, through sudo
# when not root, and only what is missing.
set -euo pipefail

packages=(build-essential cmake pkg-config liballegro4-dev googletest libgtest-dev
          libbenchmark-dev xvfb xdotool x11-apps x11-utils imagemagick libxfixes-dev clang libclang-rt-14-dev)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq "${missing[@]}" >/dev/null
