#!/usr/bin/env bash
# Installs what is missing to build and run the game (not the test toolchain), builds the
# optimised game and starts it in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake --preset play >/dev/null
cmake --build --preset play --target daybrew
exec ./build/release/daybrew --windowed "$@"
