#!/usr/bin/env bash
# Builds the optimised benchmarks and runs them (pass Google Benchmark flags through). The render
# benchmarks need a display: without one they run on a virtual display (Xvfb).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh --tests
cmake --preset release >/dev/null
cmake --build --preset release --target daybrew_bench daybrew
exec bash tools/with-display.sh ./build/release/tests/bench/daybrew_bench "$@"
