#!/bin/bash
# Installs what is missing, builds the game and its data, and starts it.
set -e
cd "$(dirname "$0")/.."
bash tools/deps.sh
cmake -S . -B build -G Ninja
cmake --build build
cd build/game
exec ../vernoa "$@"
