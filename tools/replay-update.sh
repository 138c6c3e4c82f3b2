#!/bin/bash
# Builds, runs the named replay cases (every case without a name) and stores
# the pictures they draw and the files they write now as those they must.
#
#   tools/replay-update.sh [CASE]...
#
# BUILD_DIR chooses the build folder (build without it).
set -e
cd "$(dirname "$0")/.."
build="${BUILD_DIR:-build}"
cmake --build "$build"
cases=("$@")
if [ ${#cases[@]} -eq 0 ]; then
  for file in tests/replay/*/case.txt; do cases+=("$(basename "$(dirname "$file")")"); done
fi
status=0
for name in "${cases[@]}"; do
  "$build/vernoa-replay" "$build" "tests/replay/$name" --update || status=1
done
exit $status
