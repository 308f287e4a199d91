#!/usr/bin/env bash
# Pelkin's sheet descriptions as the engines read them, under node: PixiJS's
# Spritesheet finds every frame of the hash form by its name and lists each
# animation's frames in order; Phaser's JSONHash parser adds every frame by
# name, and its animation manager's createFromAseprite makes each tag an
# animation of its frames in order, with their durations and direction
# (sheet_engines.js).
#
# The engines are npm packages of exact versions, installed into a folder of
# the build tree and kept there between runs.
source "$(dirname "$0")/cli_lib.sh"

if ! command -v node >/dev/null 2>&1 || ! command -v npm >/dev/null 2>&1; then
  echo "skipped: node or npm is not installed (scripts/setup.sh --test installs them)"
  exit 77
fi

ENGINES="$BUILD_DIR/tests/sheet_engines"
PACKAGE='{"private": true, "dependencies": {"@pixi/core": "7.4.3", "@pixi/spritesheet": "7.4.3", "phaser": "4.2.1"}}'
mkdir -p "$ENGINES"
if [ "$(cat "$ENGINES/installed" 2>/dev/null)" != "$PACKAGE" ] || [ ! -d "$ENGINES/node_modules/phaser" ]; then
  rm -f "$ENGINES/installed"
  printf '%s\n' "$PACKAGE" > "$ENGINES/package.json"
  # npm and node trust their own list of authorities unless told otherwise;
  # the system's bundle holds the ones this machine trusts besides (a
  # company's or a sandbox's proxy among them).
  cafile=()
  if [ -r /etc/ssl/certs/ca-certificates.crt ]; then
    cafile=(--cafile /etc/ssl/certs/ca-certificates.crt)
    export NODE_EXTRA_CA_CERTS=${NODE_EXTRA_CA_CERTS:-/etc/ssl/certs/ca-certificates.crt}
  fi
  (cd "$ENGINES" && npm install "${cafile[@]}" --no-audit --no-fund --ignore-scripts --loglevel=error) > npm.txt 2>&1 ||
    fail "npm install of the engines failed (is the npm registry reachable?): $(tail -5 npm.txt)"
  printf '%s' "$PACKAGE" > "$ENGINES/installed"
fi

# A walk that shows HERO_2 twice with two times, a jump played once in
# reverse, a ping-pong that shares a sprite with the walk, and a sprite of
# none.
images sprites game.dat HERO_1 HERO_2 HERO_3 BALL "HERO 4"
cat > anims.txt <<'BODY'
pelkin animations 1
animation WALK
direction forward
loop yes
frame 120 HERO_1
frame 240 HERO_2
frame 120 HERO_3
frame 60 HERO_2
end
animation jump
direction reverse
loop no
frame 80 HERO_3
frame 100 HERO_1
end
animation idle wave
direction pingpong
loop yes
frame 500 HERO 4
frame 250 HERO_1
end
BODY
dat game.dat -a anims.txt -t ANIM >/dev/null 2>&1 || fail "dat -a anims.txt"
ok sheet game.dat hash.png --json hash.json --json-form hash --padding 1
ok sheet game.dat array.png --json array.json

# What each animation shows, by the names the sprites go by, and for how long.
cat > expected.json <<'JSON'
{"WALK": {"direction": "forward", "frames": [["HERO_1", 120], ["HERO_2", 240], ["HERO_3", 120], ["HERO_2", 60]]},
 "jump": {"direction": "reverse", "frames": [["HERO_3", 80], ["HERO_1", 100]]},
 "idle wave": {"direction": "pingpong", "frames": [["HERO 4", 500], ["HERO_1", 250]]}}
JSON
node "$HERE/sheet_engines.js" "$ENGINES" hash.json array.json expected.json > node.txt 2>&1 ||
  fail "the engines: $(cat node.txt)"
cat node.txt
pass "PixiJS and Phaser read the sheet's frames by name and its animations in order, with durations and directions"
