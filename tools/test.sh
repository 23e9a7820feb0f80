#!/usr/bin/env bash
# Installs what is missing, builds with the sanitizers and runs every test, then a short
# bounded run of each fuzz target and a smoke run of the real program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh --tests
# The layering rule first: a wrong include fails here, before any build.
bash tools/check-layers.sh
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
cmake --preset dev -DDAYBREW_WERROR=$werror >/dev/null
cmake --build --preset dev
ctest --preset dev

# Smoke run of the real binary: three commands, three JSON answers.
out=$(printf 'step 1\nstate\nquit\n' | ./build/dev/daybrew --headless --automation --data-dir "$(mktemp -d)")
[ "$(grep -c '"ok":true' <<<"$out")" -eq 3 ] || { echo "smoke run failed: $out" >&2; exit 1; }
echo "smoke run: ok"

# Fuzz targets, a short bounded run each over their seed corpus.
bash tools/fuzz.sh 20
