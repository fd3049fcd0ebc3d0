#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it in a window on the
# sample resource set (pass --dir DIR to play on another game folder).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
exec build/quillvarn --dir build/game "$@"
