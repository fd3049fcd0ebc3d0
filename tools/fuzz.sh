#!/usr/bin/env bash
# Fuzzing the readers of outside files with libFuzzer (clang, ASan + UBSan,
# every report fatal). Builds build-fuzz/ when needed.
#   tools/fuzz.sh TARGET SECONDS   run one target (fuzz_image, fuzz_sound,
#                                  fuzz_mpd, fuzz_data_files) for SECONDS
#   tools/fuzz.sh all SECONDS      run every target, SECONDS each
#   tools/fuzz.sh --list           name the targets
#   tools/fuzz.sh --seeds          rewrite the committed seed corpus
# New inputs go to build-fuzz/corpus/TARGET (the committed seeds in
# fuzz/corpus/TARGET are only read); a crash leaves its input in
# build-fuzz/artifacts/ and the script exits non-zero. Give a crashing input
# back to the target to replay it: build-fuzz/fuzz/TARGET FILE.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=${QUILLVARN_FUZZ_BUILD:-build-fuzz}
targets=(fuzz_image fuzz_sound fuzz_mpd fuzz_data_files)

usage() { sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2; }
[[ $# -ge 1 ]] || usage
if [[ $1 == --list ]]; then printf '%s\n' "${targets[@]}"; exit 0; fi

launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache); fi
# A folder of its own builds no tests; the sanitizer build (build-san, see
# tools/sanitize.sh) may be shared through QUILLVARN_FUZZ_BUILD and keeps them.
tests=()
[[ -f "$build/CMakeCache.txt" ]] || tests=(-DQUILLVARN_BUILD_TESTS=OFF)
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLVARN_FUZZ=ON \
  "${tests[@]}" "${launcher[@]}" >/dev/null
jobs=${QUILLVARN_JOBS:-$(nproc)}

if [[ $1 == --seeds ]]; then
  cmake --build "$build" -j"$jobs" --target make_seeds sample_resources >/dev/null
  rm -rf fuzz/corpus
  "$build/fuzz/make_seeds" fuzz/corpus "$build/game" tests/fixtures
  exit 0
fi

[[ $# -eq 2 && $2 =~ ^[0-9]+$ ]] || usage
if [[ $1 == all ]]; then run=("${targets[@]}"); else run=("$1"); fi
for t in "${run[@]}"; do
  [[ " ${targets[*]} " == *" $t "* ]] || { echo "fuzz.sh: no target $t (see --list)" >&2; exit 2; }
done
cmake --build "$build" -j"$jobs" --target "${run[@]}" >/dev/null

# The readers that go through files write them to a scratch folder: keep it in memory.
[[ -d /dev/shm && -w /dev/shm ]] && export TMPDIR=/dev/shm
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1:allocator_may_return_null=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
mkdir -p "$build/artifacts"
status=0
for t in "${run[@]}"; do
  mkdir -p "$build/corpus/$t"
  log="$build/artifacts/$t.log"
  if "$build/fuzz/$t" -max_total_time="$2" -timeout=20 -rss_limit_mb=2560 -print_final_stats=1 \
      -artifact_prefix="$root/$build/artifacts/$t-" "$build/corpus/$t" "fuzz/corpus/$t" >"$log" 2>&1; then
    runs=$(awk '/^stat::number_of_executed_units/ {print $2}' "$log")
    cov=$(awk '/^#[0-9]+.*cov: / {c = $0} END {print c}' "$log" | sed -E 's/.*cov: ([0-9]+) ft: ([0-9]+) corp: ([0-9]+).*/\1 edges, \2 features, corpus \3/')
    echo "fuzz.sh: $t: ${runs:-?} inputs in $2 s, ${cov:-?}, no fault"
  else
    echo "fuzz.sh: $t FAILED (log $log):" >&2
    grep -E 'ERROR|runtime error|SUMMARY|artifact|Test unit written' "$log" | head -20 >&2
    status=1
  fi
done
exit $status
