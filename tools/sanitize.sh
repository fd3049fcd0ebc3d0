#!/usr/bin/env bash
# The sanitizer build: clang with ASan and UBSan, the first report stops the
# program (it also holds the fuzz targets and the soak). Builds build-san/
# and runs the tests in it.
#   tools/sanitize.sh            every test
#   tools/sanitize.sh REGEX      the tests whose names match REGEX (ctest -R)
#   tools/sanitize.sh --whole [REGEX]  only the whole-program tests (those
#                                matching REGEX), building only what they need
set -euo pipefail
cd "$(dirname "$0")/.."
build=${QUILLVARN_SAN_BUILD:-build-san}
jobs=${QUILLVARN_JOBS:-$(nproc)}
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache); fi
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLVARN_FUZZ=ON \
  -DQUILLVARN_BUILD_TESTS=ON "${launcher[@]}" >/dev/null
filter=()
targets=()
if [[ "${1:-}" == --whole ]]; then
  # The whole-program tests' binary and what they start (not the unit tests).
  targets=(--target quillvarn_program_tests quillvarn quillvarn_faults sample_resources)
  filter=(-R "${2:-^(Acceptance|HeadlessLoop|HeadlessProgram|LoopCounters|ProgramCommandLine|SaveKills)}")
elif [[ $# -ge 1 ]]; then
  filter=(-R "$1")
fi
cmake --build "$build" -j"$jobs" "${targets[@]}"
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export SDL_AUDIODRIVER=dummy
cd "$build"
ctest --output-on-failure -j"$jobs" --timeout 900 "${filter[@]}"
