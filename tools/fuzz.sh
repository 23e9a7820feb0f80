#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for the given number of seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
cmake --preset fuzz >/dev/null
targets=$(cd tests/fuzz && ls fuzz_*.cpp 2>/dev/null | sed 's/\.cpp$//' || true)
[ -n "$targets" ] || { echo "no fuzz targets"; exit 0; }
cmake --build --preset fuzz --target $targets
for t in $targets; do
  corpus=$(mktemp -d)
  cp -r "tests/fuzz/corpus/${t#fuzz_}/." "$corpus/" 2>/dev/null || true
  echo "fuzzing $t for ${seconds}s"
  ./build/fuzz/tests/fuzz/$t -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=0 "$corpus" 2>&1 | tail -n 2
  rm -rf "$corpus"
done
