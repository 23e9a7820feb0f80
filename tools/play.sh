#!/usr/bin/env bash
# Installs what is missing to build and run the game (not the test toolchain), builds the
# optimised game and starts it in a window. With --web, builds the browser game instead and
# serves it on http://127.0.0.1:8080/ (--web --lan serves it to the local network, for a phone;
# DAYBREW_WEB_PORT picks another port).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = "--web" ]; then
    bash tools/web.sh
    host=127.0.0.1
    [ "${2:-}" = "--lan" ] && host=0.0.0.0
    exec /usr/bin/python3 tests/web/server.py build/web "${DAYBREW_WEB_PORT:-8080}" "$host"
fi
bash tools/install-deps.sh
cmake --preset play >/dev/null
cmake --build --preset play --target daybrew
exec ./build/release/daybrew --windowed "$@"
