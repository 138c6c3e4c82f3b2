#!/bin/bash
# Plays at random over every area of every stage of the built game and
# reports what goes wrong (see the README, "Soak"):
#
#   tools/soak.sh [-b BUILD_DIR] [-o OUT_DIR] [-j JOBS] [-f FRAMES] [-s FIRST_SEED] SECONDS
#
# The areas are the labels that the game's stage scripts enter by "@STAGE",
# "@SAVEPOINT" and "@AREA CHNG". Each run starts in one of them as a new
# game, plays FRAMES frames (12,000) of random input with its own seed and
# goes on from the save point whenever the game ends. Runs start, JOBS at a
# time (one a core), until SECONDS have passed: each stage's first area
# first, then every area in turn, again and again with new seeds. A run that
# would end after that plays only the frames that the runs before it played
# in the time left, so the last ones end about then. The build
# (build-asan, made with the sanitizers) must hold vernoa-run, makegamedata
# and the game. Exits 1 when anything was found; each such run's folder
# stays under OUT_DIR (BUILD_DIR/soak), which the soak makes afresh.
set -u
cd "$(dirname "$0")/.."
BUILD=build-asan
JOBS=$(nproc)
FRAMES=12000
SEED=1
OUT=""
while getopts b:o:j:f:s: option; do
  case $option in
    b) BUILD=$OPTARG ;;
    o) OUT=$OPTARG ;;
    j) JOBS=$OPTARG ;;
    f) FRAMES=$OPTARG ;;
    s) SEED=$OPTARG ;;
    *) sed -n '2,17p' "$0"; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ $# -eq 1 ] || { sed -n '2,17p' "$0"; exit 2; }
BUDGET=$1
for f in vernoa-run makegamedata game/data/script; do
  [ -e "$BUILD/$f" ] || { echo "soak: $BUILD/$f is missing: build $BUILD first"; exit 2; }
done
OUT=${OUT:-$BUILD/soak}
rm -rf "$OUT"
mkdir -p "$OUT"
export LC_ALL=C

# The soak's game: the built one, its scene script replaced by the soak's;
# the runner copied, so that building again meanwhile changes no run.
cp "$BUILD/vernoa-run" "$OUT/vernoa-run"
cp -r "$BUILD/game" "$OUT/game"
rm -f "$OUT/game/.makegamedata" "$OUT/game"/data/0?.dat "$OUT/game/data/opt.dat"
"$BUILD/makegamedata" tools/soak "$OUT/game" >/dev/null || exit 2
rm -f "$OUT/game/.makegamedata"

# Every stage's entered labels, "STAGE LABEL" a line, each stage's first
# label first.
for script in "$OUT"/game/data/script/*.txt; do
  name=$(basename "$script")
  tr -d '\r' < "$script" | awk -v name="$name" '
    $1 == "@STAGE" || $1 == "@SAVEPOINT" { print $2, $3 }
    $1 == "@AREA" && $2 == "CHNG" { print name, $3 }'
done | sort -u > "$OUT/areas.txt"
awk '!first[$1]++' "$OUT/areas.txt" > "$OUT/cases.txt"
awk 'first[$1]++' "$OUT/areas.txt" >> "$OUT/cases.txt"
mapfile -t CASES < "$OUT/cases.txt"
[ ${#CASES[@]} -gt 0 ] || { echo "soak: no stage found in $OUT/game/data/script"; exit 2; }
echo "soak: ${#CASES[@]} areas of $(cut -d' ' -f1 "$OUT/cases.txt" | sort -u | wc -l) stages," \
  "runs of $FRAMES frames, $JOBS at a time, for $BUDGET s"

# Checks one run's folder; prints its findings, one block each.
check_run() {
  local dir=$1 stage=$2 label=$3 seed=$4
  local where="case $stage $label seed $seed"
  local rc
  rc=$(cat "$dir/rc")
  touch "$dir/log.txt"  # a runner that could not start writes none
  if grep -qE '^vernoa-run: frame [0-9]+ has (run|been held) for over' "$dir/stderr.txt"; then
    echo "HANG $where: $(grep -m1 -E '^vernoa-run: frame [0-9]+ has' "$dir/stderr.txt" | sed 's/^vernoa-run: //')"
    grep -m12 -E '^ +#[0-9]+ ' "$dir/stderr.txt"
  elif grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$dir/stderr.txt" || [ "$rc" -ge 128 ]; then
    local frame
    frame=$(grep -m1 -o 'sanitizer in frame [0-9]*' "$dir/stderr.txt" | grep -o '[0-9]*$')
    echo "CRASH $where${frame:+ frame $frame}: exit $rc:" \
      "$(grep -m1 -E 'ERROR: |runtime error:' "$dir/stderr.txt" || tail -1 "$dir/stderr.txt")"
    grep -m12 -E '^ +#[0-9]+ ' "$dir/stderr.txt"
  elif [ "$rc" -ne 0 ]; then
    echo "EXIT $where: exit $rc after frame $(grep '^frame ' "$dir/log.txt" | tail -1 | cut -d' ' -f2)"
  fi
  # Reports in the debug output, with the frame each was written in.
  awk -v where="$where" '
    /^frame [0-9]+$/ { frame = $2; next }
    / has run for [0-9]+ frames$/ { print "EVENT " where " frame " frame ": " $0 }
    /assertion failed/ { print "ASSERTION " where " frame " frame ": " $0 }
    /^@@@@@@@@@@/ { framed = !framed; if (framed) { text = "" } else { print "SCRIPT " where " frame " frame ":" text }; next }
    /^@@@ / { print "SCRIPT " where " frame " frame ": " $0; next }
    framed { text = text " " $0 }' "$dir/log.txt"
  # The pools on entering an area, from one visit to the next with the same state.
  awk -v where="$where" '
    /^frame [0-9]+$/ { frame = $2; next }
    $1 == "area" {
      key = $2 " " $3 " " $5
      pools = $0; sub(/.* pools /, "", pools)
      if (key in seen && seen[key] != pools) {
        split(seen[key], a, " "); split(pools, b, " "); diff = ""
        for (i in b) if (a[i] != b[i]) diff = diff " " a[i] " -> " b[i]
        print "POOLS " where ": entering " $2 " " $3 " in frame " frame " (state " $5 ") after frame " at[key] ":" diff
      }
      seen[key] = pools; at[key] = frame
    }' "$dir/log.txt"
}

START=$(date +%s)
DEADLINE=$((START + BUDGET))
declare -A RUNNING=()  # pid -> "run stage label seed frames started"
RUNS=0
PLAYED=0  # frames
FOUND=0
RUN_FRAMES=0   # of the runs ended, and the seconds they took
RUN_SECONDS=0
SHORTEST=$(( (FRAMES + 9) / 10 ))  # a run with less time left than this takes is not started
: > "$OUT/findings.txt"
: > "$OUT/entries.txt"

finish_run() {
  local pid=$1
  read -r n stage label seed frames started <<< "${RUNNING[$pid]}"
  unset "RUNNING[$pid]"
  local dir=$OUT/run$n
  local findings
  findings=$(check_run "$dir" "$stage" "$label" "$seed")
  grep '^area ' "$dir/log.txt" | cut -d' ' -f2,3 >> "$OUT/entries.txt"
  if [ "$(cat "$dir/rc")" -eq 0 ]; then
    PLAYED=$((PLAYED + frames))
    RUN_FRAMES=$((RUN_FRAMES + frames))
    RUN_SECONDS=$((RUN_SECONDS + $(date +%s) - started))
  else
    PLAYED=$((PLAYED + $(grep '^frame ' "$dir/log.txt" | tail -1 | cut -d' ' -f2) + 0))
  fi
  if [ -n "$findings" ]; then
    FOUND=$((FOUND + 1))
    { echo "$findings"
      echo "  again: $OUT/vernoa-run GAME --frames $frames --start $stage '$label' --random $seed --watch --log LOG" \
        "(GAME a copy of $OUT/game; the run's own files in $dir)"; } | tee -a "$OUT/findings.txt"
  else
    rm -rf "$dir"
  fi
}

# A frame over a second aborts the run; the sanitizers then show where.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}:handle_abort=1
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
while [ "$(date +%s)" -lt $DEADLINE ] || [ ${#RUNNING[@]} -gt 0 ]; do
  now=$(date +%s)
  frames=$FRAMES
  # The frames that fit in the time left, at the pace of the runs ended.
  if [ "$RUN_SECONDS" -gt 0 ] && [ $(((DEADLINE - now) * RUN_FRAMES / RUN_SECONDS)) -lt "$FRAMES" ]; then
    frames=$(((DEADLINE - now) * RUN_FRAMES / RUN_SECONDS))
  fi
  if [ "$now" -lt $DEADLINE ] && [ "$frames" -ge "$SHORTEST" ] && [ ${#RUNNING[@]} -lt "$JOBS" ]; then
    read -r stage label <<< "${CASES[$((RUNS % ${#CASES[@]}))]}"
    seed=$((SEED + RUNS))
    dir=$OUT/run$RUNS
    mkdir -p "$dir"
    cp -r "$OUT/game" "$dir/game"
    # A run stopped from outside after ten times its frames at 70 a second.
    ( timeout --foreground -s KILL $((frames / 7 + 60)) "$OUT/vernoa-run" "$dir/game" --frames "$frames" \
        --start "$stage" "$label" --random "$seed" --watch --log "$dir/log.txt" >/dev/null 2>"$dir/stderr.txt"
      echo $? > "$dir/rc" ) &
    RUNNING[$!]="$RUNS $stage $label $seed $frames $now"
    RUNS=$((RUNS + 1))
    continue
  fi
  [ ${#RUNNING[@]} -gt 0 ] || break
  wait -n -p done_pid "${!RUNNING[@]}" 2>/dev/null
  finish_run "$done_pid"
done

ENTRIES=$(wc -l < "$OUT/entries.txt")
AREAS=$(sort -u "$OUT/entries.txt" | wc -l)
STAGES=$(cut -d' ' -f1 "$OUT/entries.txt" | sort -u | wc -l)
echo "soak: $RUNS runs, $PLAYED frames in $(($(date +%s) - START)) s; $ENTRIES areas entered," \
  "$AREAS different ones, in $STAGES stages; $FOUND runs with findings"
[ "$FOUND" -eq 0 ]
