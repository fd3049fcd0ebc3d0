#!/usr/bin/env bash
# Installs what is missing (with pixman) and builds build-bench/, then runs
#  1. the renderer benchmark: our renderer against pixman and SDL2 on one busy
#     frame (extra arguments go to it: --frames N, --sdl-frames N);
#  2. the timedemo: every recorded scene of tools/timedemo/scenes/ (each
#     boss fight in its busiest phase, a screen move, a crowded area) played
#     headless through the frame loop with 1, 2 and all rasteriser threads,
#     printing per scene and thread count the median and 99th-percentile
#     drawing and logic times per frame (ms), the frames per second of the
#     whole, the boss phase measured and how many shots and effects were alive.
#   tools/bench.sh [ARGS]          both
#   tools/bench.sh --renderer [ARGS]   only the renderer benchmark
#   tools/bench.sh --timedemo [SCENE...]  only the timedemo (scene names
#                                  without .txt, or scene files; all when
#                                  none is named)
#   tools/bench.sh --profile [SCENE...]   the timedemo's profile of each scene
#                                  (one thread, every draw timed): where the
#                                  drawing time goes in its slowest frames
set -euo pipefail
cd "$(dirname "$0")/.."
renderer=1
timedemo=1
profile=()
case "${1:-}" in
--renderer) timedemo=0; shift ;;
--timedemo) renderer=0; shift ;;
--profile) renderer=0; profile=(--profile); shift ;;
esac
QUILLVARN_BENCH=1 tools/setup.sh
jobs=$(nproc)
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLVARN_BUILD_BENCH=ON -DQUILLVARN_BUILD_TESTS=OFF
cmake --build build-bench -j"$jobs" --target render_bench quillvarn_timedemo sample_resources
if [[ $renderer == 1 ]]; then
  build-bench/bench/render_bench "$@"
  echo
fi
[[ $timedemo == 1 ]] || exit 0

scenes=()
if [[ $renderer == 0 && $# -gt 0 ]]; then
  for s in "$@"; do
    if [[ -f $s ]]; then scenes+=("$s"); else scenes+=("tools/timedemo/scenes/$s.txt"); fi
  done
else
  scenes=(tools/timedemo/scenes/*.txt)
fi
cores=$(nproc)
counts=(1 2)
[[ $cores -gt 2 ]] && counts+=("$cores")
[[ ${#profile[@]} -gt 0 ]] && counts=(1)
echo "timedemo: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), $cores cores," \
  "load $(cut -d' ' -f1-3 /proc/loadavg)"
echo "times per frame in ms (median, 99th percentile); fps of the whole; the boss phase measured;"
echo "enemies, enemy shots and effects alive (mean/peak); frames darkened by a screen move; boss phases seen"
printf '%-14s %7s %6s %8s %8s %8s %8s %7s %5s %10s %10s %10s %6s %s\n' scene threads frames draw50 draw99 \
  logic50 logic99 fps phase enemies shots effects dark phases
status=0
for scene in "${scenes[@]}"; do
  for n in "${counts[@]}"; do
    build-bench/tools/quillvarn_timedemo --dir build-bench/game --scene "$scene" --threads "$n" "${profile[@]}" || status=1
  done
done
exit $status
