#!/usr/bin/env bash
# SIGKILL, which no program can catch, at random moments of saves: of the
# command line (a plain v2.2 datafile; a packed v2.1 datafile with its
# header) and of the editor (the Disk Op panel's Save of a packed datafile).
# After each kill every target is its old file or its new one, whole; and
# after the next Pelkin command that writes into the folder, no temporary
# file is left there.  Half the kills come at a random moment of the whole
# save (reading, making the file in memory, writing it, renaming it), half at
# a random moment once its temporary file is there, so that kills land in the
# writing too.  The figures are printed at the end.
#
# Usage: tests/reliability/killed_saves_e2e.sh BUILD_DIR [KILLS]
# KILLS is 20 by default (as the test command runs it), half of them in the
# editor; KILL_SEED=N repeats a run's random moments.
source "$(dirname "$0")/../e2e/lib.sh" "$1"
kills="${2:-20}"
HERE="$(cd "$(dirname "$0")" && pwd)"
seed="${KILL_SEED:-$(( $(date +%s) % 100000 ))}"
RANDOM=$seed
PELKIN="$APP/pelkin"
KILLER=(python3 "$HERE/kill_in_save.py")
start_xvfb

# 1500 sprites of 128 x 128 noise (24 MB, and packing cannot shrink it): a
# save long enough to be killed in, with a temporary file that takes a while
# to write.
python3 - "$WORK/big.dat" <<'EOF'
import random, struct, sys
rng = random.Random(22)
def chunk(tag, body, name=None):
    prop = b"prop" + b"NAME" + struct.pack(">I", len(name)) + name.encode() if name else b""
    return prop + tag + struct.pack(">II", len(body), len(body)) + body
objects = [chunk(b"PAL ", bytes(rng.randrange(64) if i % 4 != 3 else 0 for i in range(1024)))]
for i in range(1500):
    objects.append(chunk(b"BMP ", struct.pack(">HHH", 8, 128, 128) + rng.randbytes(128 * 128), "S%d" % i))
with open(sys.argv[1], "wb") as f:
    f.write(b"slh.ALL." + struct.pack(">I", len(objects)) + b"".join(objects))
EOF
python3 "$HERE/../e2e/make_datafile.py" "$WORK/small.dat" OLD:16x16:7 ONE:8x8:3

# The old and the new contents of every target, by their sums.
declare -A old_sum new_sum
sum_of() { md5sum < "$1" | cut -c1-32; }
OLD="$SCRATCH/old"
mkdir -p "$OLD"
cp "$WORK/small.dat" "$OLD/out.dat"
cp "$WORK/big.dat" "$OLD/own.dat"
"$PELKIN" convert "$WORK/small.dat" "$OLD/pair.dat" --layout v21 --drop-objects >/dev/null || fail "the old pair could not be made"
for f in out.dat pair.dat pair.h own.dat; do old_sum[$f]="$(sum_of "$OLD/$f")"; done
put_old() { for f in "$@"; do cp "$OLD/$f" "$WORK/$f"; done; }

temporaries() { find "$WORK" -maxdepth 1 -name '.*.pelkin-*' | wc -l; }
hidden() { find "$WORK" -maxdepth 1 -name '.*' -printf '%f '; }

# Figures.
total=0 inside=0 outside=0 ended=0 leaving=0 left_before=0 left_after=0 olds=0 news=0

# After a kill: every target old or new, the temporary files counted, the next
# command writing into the folder, and nothing hidden left.
judge() {
  local what="$1" f s left
  shift
  for f in "$@"; do
    s="$(sum_of "$WORK/$f")"
    if [ "$s" = "${old_sum[$f]}" ]; then olds=$((olds + 1))
    elif [ "$s" = "${new_sum[$f]}" ]; then news=$((news + 1))
    else fail "kill $total ($what): $f is neither the old file nor the new one"
    fi
  done
  left="$(temporaries)"
  left_before=$((left_before + left))
  [ "$left" = 0 ] || leaving=$((leaving + 1))
  "$PELKIN" convert "$WORK/small.dat" "$WORK/next.dat" >/dev/null 2>&1 || fail "the next command failed"
  left_after=$((left_after + $(temporaries)))
  [ -z "$(hidden)" ] || fail "kill $total ($what): after the next command the folder still holds $(hidden)"
}

tally() {
  case "$1" in
    inside) inside=$((inside + 1)) ;;
    outside) outside=$((outside + 1)) ;;
    ended) ended=$((ended + 1)) ;;
    *) fail "kill $total ($2): the save never began ($1)" ;;
  esac
}

# A uniform random time up to $2 times $1 seconds.
random_time() { awk -v r="$RANDOM" -v t="$1" -v k="$2" 'BEGIN { printf "%.4f", r / 32767 * t * k }'; }

# ---- the command line
cli_commands=("convert big.dat out.dat" "convert big.dat pair.dat --layout v21 --packed")
cli_targets=("out.dat" "pair.dat pair.h")
# Each measured three times: the longest run bounds the random moments of a
# whole save, the shortest writing those of a kill in the writing, so that
# most of those do come while the temporary file is there.
declare -a cli_total cli_window
for i in "${!cli_commands[@]}"; do
  cli_total[$i]=0 cli_window[$i]=1000
  for _ in 1 2 3; do
    # shellcheck disable=SC2086
    put_old ${cli_targets[$i]}
    read -r _ window whole < <(cd "$WORK" && "${KILLER[@]}" run measure "$WORK" 0 0 "$PELKIN" ${cli_commands[$i]})
    [ -n "${whole:-}" ] || fail "pelkin ${cli_commands[$i]} showed no temporary file"
    cli_total[$i]="$(awk -v a="${cli_total[$i]}" -v b="$whole" 'BEGIN { print (a > b ? a : b) }')"
    cli_window[$i]="$(awk -v a="${cli_window[$i]}" -v b="$window" 'BEGIN { print (a < b ? a : b) }')"
  done
  for f in ${cli_targets[$i]}; do new_sum[$f]="$(sum_of "$WORK/$f")"; done
done

cli_kills=$((kills / 2))
for k in $(seq 1 "$cli_kills"); do
  i=$((k % ${#cli_commands[@]}))
  # shellcheck disable=SC2086
  put_old ${cli_targets[$i]}
  if [ $((k % 4)) -lt 2 ]; then when=any limit="$(random_time "${cli_total[$i]}" 1.2)"
  else when=inside limit="${cli_window[$i]}"
  fi
  total=$((total + 1))
  result="$(cd "$WORK" && "${KILLER[@]}" run "$when" "$WORK" "$limit" "$RANDOM" "$PELKIN" ${cli_commands[$i]})"
  tally "$result" "pelkin ${cli_commands[$i]}"
  # shellcheck disable=SC2086
  judge "pelkin ${cli_commands[$i]}" ${cli_targets[$i]}
done

# ---- the editor: own.dat, a copy of the plain big.dat, loaded at the start
# and saved over itself (no question: the bank's own file), packed: the
# Packed box, unticked by the load of the plain file, is ticked first.
editor_ready_to_save() {
  put_old own.dat
  start_editor own.dat
  click_at 30 397   # the Disk Op panel
  click_at 118 470  # Packed on
  click_at 200 350  # the File field
  xdotool type --delay 120 own; sleep 0.3
  point_at 301 364; sleep 0.15  # over Save
}
press_save() { xdotool mousedown 1; sleep 0.1; xdotool mouseup 1; }
end_editor() {
  { kill -KILL "$EDITOR_PID"; wait "$EDITOR_PID"; } 2>/dev/null || true
  EDITOR_PID=""
}

editor_ready_to_save
"${KILLER[@]}" measure "$EDITOR_PID" "$WORK" >"$SCRATCH/measure" &
watcher=$!
press_save
wait "$watcher"
read -r editor_appeared editor_window _ <"$SCRATCH/measure"
[ -n "${editor_window:-}" ] || fail "the editor's save showed no temporary file"
sleep 0.5
new_sum[own.dat]="$(sum_of "$WORK/own.dat")"
[ "${new_sum[own.dat]}" != "${old_sum[own.dat]}" ] || fail "the editor's save did not change own.dat"
end_editor
editor_total="$(awk -v a="$editor_appeared" -v w="$editor_window" 'BEGIN { print a + w }')"

for k in $(seq 1 $((kills - cli_kills))); do
  editor_ready_to_save
  total=$((total + 1))
  # The shell's word of its job killed goes nowhere.
  exec 3>&2 2>/dev/null
  if [ $((k % 2)) = 1 ]; then
    press_save
    "${KILLER[@]}" kill any "$EDITOR_PID" "$WORK" "$(random_time "$editor_total" 1.2)" "$RANDOM" >"$SCRATCH/result" 2>&3
  else
    "${KILLER[@]}" kill inside "$EDITOR_PID" "$WORK" "$editor_window" "$RANDOM" >"$SCRATCH/result" 2>&3 &
    watcher=$!
    press_save
    wait "$watcher"
  fi
  end_editor
  exec 2>&3 3>&-
  result="$(cat "$SCRATCH/result")"
  [ "$result" = ended ] && fail "kill $total: the editor ended by itself ($(cat "$WORK/stdout"))"
  tally "$result" "the editor"
  judge "the editor" own.dat
done

echo "killed saves (seed $seed): $total kills, $cli_kills of the command line, $((total - cli_kills)) of the editor"
echo "  seconds measured: the two commands ${cli_total[*]}, their temporary files written in ${cli_window[*]};"
echo "    the editor's save $editor_total, its temporary file written in $editor_window"
echo "  killed while a temporary file was there: $inside; before it or after the rename: $outside; ended before the kill: $ended"
echo "  kills that left temporary files: $leaving ($left_before files); left after the next command: $left_after"
echo "  targets found whole afterwards: $olds old, $news new, 0 neither"
[ "$left_after" = 0 ] || fail "temporary files outlived the next command"
[ "$inside" -gt 0 ] || fail "no kill came while a temporary file was there"
pass "$total kills: every target old or new, no temporary file left after the next command"
