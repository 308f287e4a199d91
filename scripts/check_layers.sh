#!/usr/bin/env bash
# Checks that the source folders point one way: each folder of src/ may
# include its own headers and those of the folders listed for it below, and
# nothing else.  Every include that breaks the rule is named with its file and
# line, and the check fails.  A folder missing from the table fails too, so a
# new folder is given its place on purpose.
#
# The order, from the bottom: core; model; codec (may use the model's plain
# types); the toolkit (gui), which knows only core; shell, what every part of
# the screen shares; edit, the sprite on the screen; palette, ops and files,
# which use edit but not one another; the panels; the application.  core,
# model and codec are the library without a screen (pelkin_model), and the
# command line (cli) stands on it alone: none of them includes an X11 header
# either.
#
# The tests of that library and of the command line (tests/core, tests/model,
# tests/codec, tests/cli) may include their headers and the test support that
# needs no screen, nothing else: they are built into pelkin_model_tests, which
# links pelkin_model and pelkin_cli alone.
#
#   scripts/check_layers.sh [source-folder [tests-folder]]   (default: src and tests beside this script)
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
src="${1:-$top/src}"
tests="${2:-$top/tests}"

declare -A may_include=(
  [core]=""
  [model]="core"
  [codec]="model core"
  [gui]="core"
  [shell]="gui codec model core"
  [edit]="shell gui codec model core"
  [palette]="edit shell gui codec model core"
  [ops]="edit shell gui codec model core"
  [files]="edit shell gui codec model core"
  [panels]="palette ops files edit shell gui codec model core"
  [cli]="codec model core"
  [app]="cli panels palette ops files edit shell gui codec model core"
)
without_screen=" core model codec cli "

# "a b c" as "a, b and c".
list() {
  local words=($1)
  local n=${#words[@]}
  if [ "$n" -eq 1 ]; then echo "${words[0]}"; return; fi
  local IFS=,
  local head="${words[*]:0:n-1}"
  echo "${head//,/, } and ${words[n-1]}"
}

failures=0
fail() {
  echo "$1" >&2
  failures=$((failures + 1))
}

for dir in "$src"/*/; do
  layer="$(basename "$dir")"
  if [ -z "${may_include[$layer]+known}" ]; then
    fail "src/$layer/: a folder the layering does not know; give it its place in scripts/check_layers.sh"
    continue
  fi
  allowed=" $layer ${may_include[$layer]} "
  while IFS=: read -r file line text; do
    [ -n "$file" ] || continue
    target="$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]*)".*/\1/' <<<"$text")"
    folder="${target%%/*}"
    if [ "$folder" = "$target" ]; then
      fail "src/$layer/${file#"$dir"}:$line: includes \"$target\": name the folder of every header"
    elif [[ "$allowed" != *" $folder "* ]]; then
      fail "src/$layer/${file#"$dir"}:$line: includes \"$target\", but $layer may include only $(list "$allowed")"
    fi
  done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' -r "$dir" --include='*.cpp' --include='*.h' || true)
  if [[ "$without_screen" == *" $layer "* ]]; then
    while IFS=: read -r file line text; do
      [ -n "$file" ] || continue
      fail "src/$layer/${file#"$dir"}:$line: ${text#"${text%%[![:space:]]*}"}: the library without a screen includes no X11"
    done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<X11/' -r "$dir" --include='*.cpp' --include='*.h' || true)
  fi
done

# Test support a model test may use: the model's and codecs' own, the
# reliability helpers (child processes, pipes) and the PNG samples.
model_test_support=" core model codec cli reliability "
for dir in "$tests"/core/ "$tests"/model/ "$tests"/codec/ "$tests"/cli/; do
  [ -d "$dir" ] || continue
  layer="tests/$(basename "$dir")"
  while IFS=: read -r file line text; do
    [ -n "$file" ] || continue
    target="$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]*)".*/\1/' <<<"$text")"
    folder="${target%%/*}"
    [ "$target" = "support/png_samples.h" ] && continue
    if [[ "$model_test_support" != *" $folder "* ]]; then
      fail "$layer/${file#"$dir"}:$line: includes \"$target\", but the model's tests may include only core, model, codec, cli, reliability and support/png_samples.h"
    fi
  done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' -r "$dir" --include='*.cpp' --include='*.h' || true)
done

if [ "$failures" -gt 0 ]; then
  echo "check_layers: $failures include(s) against the layering" >&2
  exit 1
fi
echo "check_layers: every include of src/ points down the layers, and the model's tests need no screen"
