#!/usr/bin/env bash
# Tree guards, run as a test: SDL stays inside src/platform, no source file
# grows past the line limit (table files excepted), and game code stays free
# of the host-side headers.
set -euo pipefail
cd "$(dirname "$0")/.."
fail=0
if grep -rlE '#include *[<"]SDL' src --include='*.cpp' --include='*.h' | grep -v '^src/platform/'; then
  echo "SDL included outside src/platform"; fail=1
fi
for f in $(find src tools tests -name '*.cpp' -o -name '*.h'); do
  case "$f" in *_tables.cpp) continue ;; esac
  n=$(wc -l < "$f")
  if (( n > 1500 )); then echo "$f: $n lines (limit 1500)"; fail=1; fi
done
if grep -rl 'platform/platform_host.h' src/stage src/player src/enemy src/boss src/frontend 2>/dev/null; then
  echo "game code includes the host-side platform header"; fail=1
fi
exit $fail
