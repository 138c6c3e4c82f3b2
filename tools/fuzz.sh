#!/bin/bash
# Fuzzes targets with AFL++ for a number of seconds in all, shared evenly
# among them, each from its seed corpus and the inputs that once failed any
# target (fuzz/found/), then replays all each kept but the seeds as they were
# (its test replays those) under the sanitizers and a time limit: a
# confirmed crash, hang or leak is printed with its input and the script
# exits 1. JOBS targets are fuzzed at a time, one a core.
#
#   bash tools/fuzz.sh TARGET... SECONDS     (all: every target)
#
# The tree is FUZZ_BUILD (default build-fuzz), configured when it is not yet
# (instrumented, ASan and UBSan) and built with JOBS jobs (default: the cores
# this process may use). Each run keeps its files in a folder of its own,
# FUZZ_BUILD/findings/TARGET.XXXXXX, so runs side by side do not meet.
set -e
cd "$(dirname "$0")/.."
TARGETS=$(for f in fuzz/*.cpp; do basename "$f" .cpp; done | tr '\n' ' ')
usage() {
  echo "usage: tools/fuzz.sh TARGET... SECONDS   (all, or of: $TARGETS)" >&2
  exit 2
}
[ $# -ge 2 ] || usage
SECONDS_ALL=${*: -1}
[[ $SECONDS_ALL =~ ^[0-9]+$ ]] || usage
CHOSEN=("${@:1:$#-1}")
[ "${CHOSEN[*]}" = all ] && read -r -a CHOSEN <<< "$TARGETS"
for target in "${CHOSEN[@]}"; do
  [ -f "fuzz/$target.cpp" ] || usage
done
# AFL++ needs a few seconds to check the seeds before it fuzzes.
SHARE=$((SECONDS_ALL / ${#CHOSEN[@]}))
[ "$SHARE" -ge 5 ] || SHARE=5
# Per run; the seeds of the script targets take up to about a second here.
EXEC_LIMIT_MS=3000
BUILD=${FUZZ_BUILD:-build-fuzz}

bash tools/deps.sh fuzz
[ -f "$BUILD/build.ninja" ] || cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVERNOA_SANITIZE=ON \
  -DVERNOA_FUZZ_ENGINE=ON -DVERNOA_BENCHMARKS=OFF > /dev/null
BINARIES=()
for target in "${CHOSEN[@]}"; do BINARIES+=("fuzz-$target" "replay-$target"); done
cmake --build $BUILD -j "${JOBS:-$(nproc)}" --target "${BINARIES[@]}"
mkdir -p $BUILD/findings

# Fuzzes one target for SHARE seconds; 1 when something is confirmed.
fuzz_one() {
  local target=$1 out seeds
  out=$(mktemp -d "$BUILD/findings/$target.XXXXXX")
  seeds=$out/seeds
  mkdir -p "$seeds" "$out/tmp"
  cp "fuzz/corpus/$target"/* fuzz/found/* "$seeds/"
  local dict=()
  [ -f "fuzz/$target.dict" ] && dict=(-x "fuzz/$target.dict")
  # No screen, no CPU binding or governor check (the machine is shared), and
  # crashes kept where the system hands core dumps to a collector. Leaks are
  # looked for in the replay below, one input a process.
  echo "fuzzing $target for $SHARE s in $out"
  if ! TMPDIR="$PWD/$out/tmp" AFL_NO_UI=1 AFL_NO_AFFINITY=1 AFL_SKIP_CPUFREQ=1 AFL_I_DONT_CARE_ABOUT_MISSING_CRASHES=1 \
    ASAN_OPTIONS=abort_on_error=1:symbolize=0:detect_leaks=0 \
    UBSAN_OPTIONS=halt_on_error=1:abort_on_error=1:symbolize=0 \
    afl-fuzz -i "$seeds" -o "$out" -t $EXEC_LIMIT_MS -V "$SHARE" "${dict[@]}" -- "$BUILD/fuzz-$target" \
    > "$out/afl.log" 2>&1; then
    tail -n 20 "$out/afl.log"
    return 1
  fi
  rm -rf "$out/tmp"
  grep -E '^(execs_done|execs_per_sec|corpus_count|saved_crashes|saved_hangs|stability)' "$out/default/fuzzer_stats"

  # The seeds as they are were replayed by the target's test (fuzz.TARGET);
  # what the fuzzer made of them is replayed here.
  local found
  mapfile -t found < <({ find "$out/default/queue" -name .state -prune -o -type f -name 'id:*' -print0 |
    xargs -0 -r sha1sum | awk 'NR == FNR { seed[$1]; next } !($1 in seed) { print substr($0, 43) }' \
      <(find "$seeds" -type f -print0 | xargs -0 -r sha1sum) -
    find "$out/default/crashes" "$out/default/hangs" -type f -name 'id:*'; } | sort)
  if [ ${#found[@]} -eq 0 ]; then
    echo "no input but the seeds kept"
    return 0
  fi
  if ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 "$BUILD/replay-$target" --timeout 10 "${found[@]}" \
    > "$out/replay.log" 2>&1; then
    tail -n 1 "$out/replay.log"
    return 0
  fi
  cat "$out/replay.log"
  sed -n 's/^FAILED \(.*\): [^:]*$/\1/p' "$out/replay.log" | while read -r input; do
    echo "input $input:"
    od -A d -t x1z -v -N 512 "$input"
  done
  return 1
}

# JOBS runs side by side; each one's output is printed when it ends.
LOGS=$(mktemp -d "$BUILD/findings/logs.XXXXXX")
for target in "${CHOSEN[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "${JOBS:-$(nproc)}" ]; do wait -n || true; done
  (if fuzz_one "$target" > "$LOGS/$target.log" 2>&1; then echo 0; else echo 1; fi > "$LOGS/$target.status") &
done
wait
failed=""
for target in "${CHOSEN[@]}"; do
  cat "$LOGS/$target.log"
  [ "$(cat "$LOGS/$target.status")" = 0 ] || failed="$failed $target"
done
rm -rf "$LOGS"
if [ -n "$failed" ]; then
  echo "fuzzing found faults in:$failed"
  exit 1
fi
