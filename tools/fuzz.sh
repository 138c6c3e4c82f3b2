#!/bin/bash
# Fuzzes one target with AFL++ for a number of seconds, from its seed corpus,
# then replays all it kept under the sanitizers and a time limit: a confirmed
# crash, hang or leak is printed with its input and exits 1.
#
#   bash tools/fuzz.sh TARGET SECONDS
set -e
cd "$(dirname "$0")/.."
TARGETS=$(for f in fuzz/*.cpp; do basename "$f" .cpp; done | tr '\n' ' ')
if [ $# -ne 2 ] || [ ! -f "fuzz/$1.cpp" ] || ! [[ $2 =~ ^[0-9]+$ ]]; then
  echo "usage: tools/fuzz.sh TARGET SECONDS   (targets: $TARGETS)" >&2
  exit 2
fi
TARGET=$1
BUILD=build-fuzz
OUT=$BUILD/findings/$TARGET

bash tools/deps.sh fuzz
cmake -S . -B $BUILD -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVERNOA_SANITIZE=ON -DVERNOA_FUZZ_ENGINE=ON \
  -DVERNOA_BENCHMARKS=OFF > /dev/null
cmake --build $BUILD --target "fuzz-$TARGET" "replay-$TARGET"

rm -rf "$OUT"
mkdir -p "$OUT/tmp"
DICT=()
[ -f "fuzz/$TARGET.dict" ] && DICT=(-x "fuzz/$TARGET.dict")
# No screen, no CPU binding or governor check (the machine is shared), and
# crashes kept where the system hands core dumps to a collector. Leaks are
# looked for in the replay below, one input a process.
echo "fuzzing $TARGET for $2 s"
if ! TMPDIR="$PWD/$OUT/tmp" AFL_NO_UI=1 AFL_NO_AFFINITY=1 AFL_SKIP_CPUFREQ=1 AFL_I_DONT_CARE_ABOUT_MISSING_CRASHES=1 \
  ASAN_OPTIONS=abort_on_error=1:symbolize=0:detect_leaks=0 \
  UBSAN_OPTIONS=halt_on_error=1:abort_on_error=1:symbolize=0 \
  afl-fuzz -i "fuzz/corpus/$TARGET" -o "$OUT" -t 1000 -V "$2" "${DICT[@]}" -- "$BUILD/fuzz-$TARGET" \
  > "$OUT/afl.log" 2>&1; then
  tail -n 20 "$OUT/afl.log"
  exit 1
fi
rm -rf "$OUT/tmp"
grep -E '^(execs_done|execs_per_sec|corpus_count|saved_crashes|saved_hangs|stability)' "$OUT/default/fuzzer_stats"

mapfile -t FOUND < <(find "$OUT/default/queue" "$OUT/default/crashes" "$OUT/default/hangs" -name .state -prune \
  -o -type f -name 'id:*' -print | sort)
if ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 "$BUILD/replay-$TARGET" --timeout 10 "${FOUND[@]}" \
  > "$OUT/replay.log" 2>&1; then
  tail -n 1 "$OUT/replay.log"
  exit 0
fi
cat "$OUT/replay.log"
sed -n 's/^FAILED \(.*\): [^:]*$/\1/p' "$OUT/replay.log" | while read -r input; do
  echo "input $input:"
  od -A d -t x1z -v -N 512 "$input"
done
exit 1
