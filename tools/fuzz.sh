#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs them side by side, each for the given number of
# seconds over a copy of its seed corpus. A target that finds a fault prints its whole report and
# fails the run; the input that found it is kept under build/fuzz/artifacts/TARGET/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
cmake --preset fuzz >/dev/null
targets=$(cd tests/fuzz && ls fuzz_*.cpp 2>/dev/null | sed 's/\.cpp$//' || true)
[ -n "$targets" ] || { echo "no fuzz targets"; exit 0; }
# shellcheck disable=SC2086  # one word per target
cmake --build --preset fuzz --target $targets

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
declare -A pids
for t in $targets; do
  mkdir -p "$work/$t/corpus" "build/fuzz/artifacts/$t"
  cp -r "tests/fuzz/corpus/${t#fuzz_}/." "$work/$t/corpus/" 2>/dev/null || true
  echo "fuzzing $t for ${seconds}s"
  "./build/fuzz/tests/fuzz/$t" -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=0 \
    -artifact_prefix="build/fuzz/artifacts/$t/" "$work/$t/corpus" >"$work/$t/log" 2>&1 &
  pids[$t]=$!
done

failed=()
for t in $targets; do
  if wait "${pids[$t]}"; then
    echo "$t: $(tail -n 1 "$work/$t/log")"
  else
    rc=$?
    echo "=== $t failed (exit $rc); its whole output:" >&2
    cat "$work/$t/log" >&2
    failed+=("$t")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing failed: ${failed[*]} (inputs kept under build/fuzz/artifacts/)" >&2
  exit 1
fi
