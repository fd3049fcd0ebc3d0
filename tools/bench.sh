#!/usr/bin/env bash
# Installs what is missing (with pixman), builds the renderer benchmark into
# build-bench/ and runs it: our renderer against pixman and SDL2 on one busy
# frame. Extra arguments go to the benchmark (--frames N, --sdl-frames N).
set -euo pipefail
cd "$(dirname "$0")/.."
QUILLVARN_BENCH=1 tools/setup.sh
jobs=$(nproc)
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLVARN_BUILD_BENCH=ON -DQUILLVARN_BUILD_TESTS=OFF
cmake --build build-bench -j"$jobs" --target render_bench
build-bench/bench/render_bench "$@"
