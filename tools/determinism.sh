#!/usr/bin/env bash
# The same input gives the same game on every build: replays one recorded run
# (tests/data/determinism_run.txt) headless through the executable of each
# build, each writing a digest of the game state and of the picture per frame
# (--hashes), and compares the digests frame by frame with the first build's.
# A difference is a fault: the first differing frame and the parts of the
# state that differ are printed, and the script exits 1.
#
#   tools/determinism.sh [FRAMES]       builds gcc -O2, gcc -O0, clang -O2,
#                                       clang -O0 (build-det/) and the sanitizer
#                                       build (build-san/, as tools/sanitize.sh
#                                       makes it; only the executable and the
#                                       sample set) and replays the whole run
#                                       (or its first FRAMES frames)
#   tools/determinism.sh --ci [FRAMES]  no building: build/ (gcc -O2) against
#                                       build-san/ (clang -O2 with the
#                                       sanitizers), as CI has built them; the
#                                       first 3000 frames by default, the
#                                       picture on every 32nd (rasterising
#                                       is most of the sanitizer build's time)
# Every build replays on a copy of the first build's sample folder, so only
# the game's own code is compared; the sample folders the builds generate
# are compared too. The game state is compared on every frame, the picture
# on every 8th (QUILLVARN_PICTURE_EVERY=1 for all; the others are dropped
# unrasterised, which the state does not depend on).
set -euo pipefail
cd "$(dirname "$0")/.."
script=tests/data/determinism_run.txt
jobs=${QUILLVARN_JOBS:-$(nproc)}
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache); fi

ci=0
if [[ "${1:-}" == --ci ]]; then
  ci=1
  shift
fi
frames=${1:-$([[ $ci == 1 ]] && echo 3000 || echo 14000)}
every=${QUILLVARN_PICTURE_EVERY:-$([[ $ci == 1 ]] && echo 32 || echo 8)}

# name:build folder
builds=()
configure() { # folder, then cmake arguments (CC and CXX come from the caller)
  local folder=$1
  shift
  cmake -S . -B "$folder" -DQUILLVARN_BUILD_TESTS=OFF "${launcher[@]}" "$@" >/dev/null
  cmake --build "$folder" -j"$jobs" --target quillvarn sample_resources >/dev/null
}
if [[ $ci == 1 ]]; then
  builds=("gcc-O2:build" "clang-O2-sanitizers:${QUILLVARN_SAN_BUILD:-build-san}")
  for b in "${builds[@]}"; do
    [[ -x "${b#*:}/quillvarn" ]] || { echo "determinism: ${b#*:}/quillvarn is not built" >&2; exit 2; }
  done
else
  CC=gcc CXX=g++ configure build-det/gcc-O2 -DCMAKE_BUILD_TYPE=RelWithDebInfo
  CC=gcc CXX=g++ configure build-det/gcc-O0 -DCMAKE_BUILD_TYPE=Debug
  CC=clang CXX=clang++ configure build-det/clang-O2 -DCMAKE_BUILD_TYPE=RelWithDebInfo
  CC=clang CXX=clang++ configure build-det/clang-O0 -DCMAKE_BUILD_TYPE=Debug
  # The sanitizer build exactly as tools/sanitize.sh configures it, so the two share it.
  san=${QUILLVARN_SAN_BUILD:-build-san}
  CC=clang CXX=clang++ cmake -S . -B "$san" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLVARN_FUZZ=ON \
    -DQUILLVARN_BUILD_TESTS=ON "${launcher[@]}" >/dev/null
  cmake --build "$san" -j"$jobs" --target quillvarn sample_resources >/dev/null
  builds=("gcc-O2:build-det/gcc-O2" "gcc-O0:build-det/gcc-O0" "clang-O2:build-det/clang-O2"
    "clang-O0:build-det/clang-O0" "clang-O2-sanitizers:$san")
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/quillvarn_determinism.XXXXXX")
trap 'rm -rf "$work"' EXIT
reference_game=${builds[0]#*:}/game
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

status=0
for b in "${builds[@]}"; do
  name=${b%%:*}
  folder=${b#*:}
  if ! diff -rq -x .stamp -x Data -x ScreenShot "$reference_game" "$folder/game" >/dev/null; then
    echo "determinism: the sample folder made by $name differs from the one made by ${builds[0]%%:*}"
    status=1
  fi
  cp -r "$reference_game" "$work/$name-game"
  start=$EPOCHREALTIME
  "$folder/quillvarn" --headless --seed 1 --threads 2 --frames "$frames" --picture-every "$every" --input "$script" \
    --dir "$work/$name-game" --hashes "$work/$name.hashes"
  seconds=$(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { print b - a }')
  printf '%-22s %6d frames in %7.1f s\n' "$name" "$(grep -vc '^#' "$work/$name.hashes")" "$seconds"
done

# The first frame whose line differs, and which parts of it.
reference=$work/${builds[0]%%:*}.hashes
for b in "${builds[@]:1}"; do
  name=${b%%:*}
  if cmp -s "$reference" "$work/$name.hashes"; then
    echo "$name: the same as ${builds[0]%%:*} on every frame"
    continue
  fi
  status=1
  awk -v name="$name" -v ref="${builds[0]%%:*}" '
    BEGIN { split("state mode players enemies effects records camera random picture", label, " ") }
    FNR == NR { line[FNR] = $0; next }
    line[FNR] != $0 {
      if (!(FNR in line)) { printf "%s: more frames than %s\n", name, ref; exit }
      split(line[FNR], a, " "); split($0, b, " ")
      parts = ""
      k = 0
      for (i = 5; i <= NF; i++) { if ($i == "|") continue; k++; if (a[i] != b[i]) parts = parts " " label[k] }
      printf "%s: differs from %s at frame %s (mode %s, stage %s, area %s):%s\n", name, ref, b[1], b[2], b[3], b[4], parts
      found = 1
      exit
    }
    END { if (!found && FNR < length(line)) printf "%s: fewer frames than %s\n", name, ref }
  ' "$reference" "$work/$name.hashes"
done
exit $status
