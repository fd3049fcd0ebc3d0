#!/usr/bin/env bash
# The long whole runs the plain test run leaves out: every pair from the
# title through every stage to both endings, from stage 4 to the ending, and
# from stage 5's boss through stage 6, each replayed to the same states and
# the same final screenshot, and every pair's boss rush played with the CP
# it earns as well as steered through stage 6. Extra arguments go to the
# test program (for example --gtest_filter='*KoVe*').
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)" --target quillvarn quillvarn_program_tests sample_resources
filter='*WholeRun*:*BossRushPairs*'
QUILLVARN_LONG_RUNS=1 build/tests/quillvarn_program_tests --gtest_filter="$filter" "$@"
