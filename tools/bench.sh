#!/usr/bin/env bash
# Builds the optimised benchmarks and runs them (pass Google Benchmark flags through). The render
# benchmarks need a display: without one they run on a virtual display (Xvfb).
# With --web: the browser game's figures (transfer size, first title frame, idle CPU, memory
# after a day) beside the desktop build's, measured in the same run (tests/web/figures.py).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = "--web" ]; then
    bash tools/web.sh
    bash tools/install-deps.sh --tests
    cmake --preset release >/dev/null
    cmake --build --preset release -j4 --target daybrew
    exec bash tools/with-display.sh /usr/bin/python3 tests/web/figures.py build/web \
        build/release/daybrew
fi
bash tools/install-deps.sh --tests
cmake --preset release >/dev/null
cmake --build --preset release --target daybrew_bench daybrew
exec bash tools/with-display.sh ./build/release/tests/bench/daybrew_bench "$@"
