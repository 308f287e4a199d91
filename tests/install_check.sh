#!/usr/bin/env bash
# An installed copy: the program, its data, and the desktop's menu entry with
# its icon, put in place by `cmake --install`.
set -euo pipefail
build="$(cd "${1:?build directory}" && pwd)"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/pelkin share/pelkin/pelkin.dat share/pelkin/filters.rc \
         share/applications/pelkin.desktop share/icons/hicolor/64x64/apps/pelkin.png; do
  [ -s "$prefix/$f" ] || fail "cmake --install put no $f"
done

desktop="$prefix/share/applications/pelkin.desktop"
if command -v desktop-file-validate >/dev/null; then
  out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop entry: $out"
fi
grep -qx "Exec=pelkin %f" "$desktop" || fail "the entry does not start pelkin"
grep -qx "Icon=pelkin" "$desktop" || fail "the entry does not name the icon"

# 64 x 64 with an alpha channel: transparent corners, the pelican's yellow
# beak and the dark blue tile inside.
icon="$prefix/share/icons/hicolor/64x64/apps/pelkin.png"
[ "$(identify -format '%w %h' "$icon")" = "64 64" ] || fail "the icon is not 64 x 64"
alpha() { convert "$icon" -format "%[fx:int(255*p{$1,$2}.a)]" info:; }
[ "$(alpha 0 0)" = "0" ] || fail "the icon's corner is not transparent"
[ "$(alpha 32 32)" = "255" ] || fail "the icon's middle is not opaque"
colours=$(convert "$icon" -alpha off -unique-colors -format '%k' info:)
[ "$colours" -ge 5 ] || fail "the icon has only $colours colours"
echo "ok: installed with its desktop entry and icon"
