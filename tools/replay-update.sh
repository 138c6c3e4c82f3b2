#!/bin/bash
# Builds, runs the named replay cases (every case without a name) and stores
# the pictures they draw and the files they write now as those they must.
# With --plan, a case with a plan (plan.txt) plays it first and takes the
# input it gave as its own (input.txt).
#
#   tools/replay-update.sh [--plan] [CASE]...
#
# BUILD_DIR chooses the build folder (build without it).
set -e
cd "$(dirname "$0")/.."
build="${BUILD_DIR:-build}"
plan=()
if [ "$1" = --plan ]; then
  plan=(--plan)
  shift
fi
cmake --build "$build"
cases=("$@")
if [ ${#cases[@]} -eq 0 ]; then
  for file in tests/replay/*/case.txt; do cases+=("$(basename "$(dirname "$file")")"); done
fi
status=0
for name in "${cases[@]}"; do
  if [ ${#plan[@]} -gt 0 ] && [ -f "tests/replay/$name/plan.txt" ]; then
    "$build/vernoa-replay" "$build" "tests/replay/$name" --update --plan || status=1
  else
    "$build/vernoa-replay" "$build" "tests/replay/$name" --update || status=1
  fi
done
exit $status
