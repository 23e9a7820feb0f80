#!/usr/bin/env bash
# Builds the optimised benchmarks and runs them (pass Google Benchmark flags through).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh --tests
cmake --preset release >/dev/null
cmake --build --preset release --target daybrew_bench daybrew
exec ./build/release/tests/bench/daybrew_bench "$@"
