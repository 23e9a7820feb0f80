#!/usr/bin/env bash
# Installs what is missing, builds the optimised game and starts it in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target daybrew
exec ./build/release/daybrew --windowed "$@"
