#!/usr/bin/env bash
# Installs what is missing, builds with the sanitizers and runs every test, then a short
# bounded run of each fuzz target and a smoke run of the real program. CI runs exactly this, with
# the same flags (warnings are errors in both).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh --tests
# The layering rule first: a wrong include fails here, before any build.
bash tools/check-layers.sh
cmake --preset dev >/dev/null
cmake --build --preset dev
# One test per core: the tests are separate processes with folders of their own.
ctest --preset dev --parallel "$(nproc)"

# Leaks inside system libraries that are not ours, for the programs started below (ctest sets
# the same for the tests).
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"

# Smoke run of the real binary: three commands, three JSON answers.
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
out=$(printf 'step 1\nstate\nquit\n' | ./build/dev/daybrew --headless --automation --data-dir "$data")
[ "$(grep -c '"ok":true' <<<"$out")" -eq 3 ] || { echo "smoke run failed: $out" >&2; exit 1; }
echo "smoke run: ok"

# Fuzz targets, a short bounded run each over their seed corpus, side by side.
bash tools/fuzz.sh 20
