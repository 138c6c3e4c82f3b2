#!/bin/bash
# Installs what is missing, builds everything and runs every test.
set -e
cd "$(dirname "$0")/.."
bash tools/deps.sh
cmake -S . -B build -G Ninja
cmake --build build
ctest --test-dir build --output-on-failure -j "$(nproc)"
