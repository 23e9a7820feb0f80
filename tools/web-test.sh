#!/usr/bin/env bash
# Builds the browser game (tools/web.sh, which installs what it needs) and plays it in a real
# browser: headless Chromium with a phone's landscape screen and touch (tests/web). Exits
# non-zero when the build or a check fails. Pass -k NAME to run the checks whose name has NAME.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/web.sh
# Debian's Python: its websockets package drives Chromium's DevTools protocol.
exec /usr/bin/python3 -B tests/web/test_web.py build/web "$@"
