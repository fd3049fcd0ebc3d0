#!/usr/bin/env bash
# The soak: the headless game under random pad input weighted to reach every
# mode, one process per seed, under ASan and UBSan (every report fatal).
# Reports crashes, sanitizer reports, hangs and stuck screens per seed, the
# modes reached and the resident memory. Uses the sanitizer build of
# tools/sanitize.sh (build-san/, clang), building what it needs.
#   tools/soak.sh [FRAMES [SEEDS [JOBS]]]   defaults: 50000 frames, seeds 1-4, nproc jobs
#   QUILLVARN_SOAK_PLAIN=1 tools/soak.sh ...  the same in the plain build/ (memory figures)
# Extra options go to the soak through QUILLVARN_SOAK_ARGS (for instance
# "--picture-every 1" to rasterise every picture; the default is every 8th).
# A failing seed replays alike: quillvarn_soak --dir build/game --frames N --seeds S.
set -euo pipefail
cd "$(dirname "$0")/.."
frames=${1:-50000}
seeds=${2:-1-4}
jobs=${3:-$(nproc)}
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache); fi
if [[ "${QUILLVARN_SOAK_PLAIN:-0}" == 1 ]]; then
  build=build
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
else
  build=${QUILLVARN_SAN_BUILD:-build-san}
  CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLVARN_FUZZ=ON \
    "${launcher[@]}" >/dev/null
fi
cmake --build "$build" -j"${QUILLVARN_JOBS:-$(nproc)}" --target quillvarn_soak sample_resources >/dev/null
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export SDL_AUDIODRIVER=dummy
# shellcheck disable=SC2086
exec "$build/tools/quillvarn_soak" --dir "$build/game" --frames "$frames" --seeds "$seeds" --jobs "$jobs" \
  --picture-every 8 ${QUILLVARN_SOAK_ARGS:-}
