#!/usr/bin/env bash
# Installs what is missing, builds with the sanitizers and runs every test, a smoke run of the
# real program and a short bounded run of each fuzz target, then builds the browser game and plays
# it in headless Chromium (--desktop leaves that out). CI runs exactly this, with the same flags
# (warnings are errors in both).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh --tests
# The layering rule first: a wrong include fails here, before any build.
bash tools/check-layers.sh
cmake --preset dev >/dev/null
cmake --build --preset dev

# Leaks inside system libraries that are not ours, for the programs started here (ctest sets
# the same for the tests).
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The fuzz targets (their own build tree) build and run alongside the tests, which leave cores
# idle while their longest cases finish; their report follows the tests'.
bash tools/fuzz.sh 20 >"$work/fuzz.log" 2>&1 &
fuzz=$!

# One test per core: the tests are separate processes with folders of their own.
tests=0
ctest --preset dev --parallel "$(nproc)" || tests=$?

# Smoke run of the real binary: three commands, three JSON answers.
smoke=0
out=$(printf 'step 1\nstate\nquit\n' |
  ./build/dev/daybrew --headless --automation --data-dir "$work") || smoke=$?
if [ "$smoke" -eq 0 ] && [ "$(grep -c '"ok":true' <<<"$out")" -eq 3 ]; then
  echo "smoke run: ok"
else
  echo "smoke run failed (exit $smoke): $out" >&2
  smoke=1
fi

fuzzed=0
wait "$fuzz" || fuzzed=$?
cat "$work/fuzz.log"

# The browser build after the desktop suite: the same game in a page, played by touch in headless
# Chromium (its libraries come from the cache after the first build on a machine).
web=0
if [ "${1:-}" = "--desktop" ]; then
  echo "test.sh: the browser build and its tests are left out (--desktop)"
else
  bash tools/web-test.sh || web=$?
fi

[ "$tests" -eq 0 ] || echo "test.sh: tests failed (see above)" >&2
[ "$smoke" -eq 0 ] || echo "test.sh: the smoke run failed" >&2
[ "$fuzzed" -eq 0 ] || echo "test.sh: fuzzing failed (see above)" >&2
[ "$web" -eq 0 ] || echo "test.sh: the browser build or its tests failed (see above)" >&2
[ "$tests" -eq 0 ] && [ "$smoke" -eq 0 ] && [ "$fuzzed" -eq 0 ] && [ "$web" -eq 0 ]
