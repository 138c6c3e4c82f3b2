#!/bin/bash
# Installs what is missing, builds everything and runs every test; any
# arguments are options for configuring the build, such as
# -DVERNOA_TEST_FILES_PER_UNIT=32.
set -e
cd "$(dirname "$0")/.."
bash tools/deps.sh
cmake -S . -B build -G Ninja "$@"
cmake --build build
ctest --test-dir build --output-on-failure -j "$(nproc)"
