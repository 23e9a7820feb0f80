#!/usr/bin/env bash
# Runs a command with a display: the one in DISPLAY, or else a virtual one (Xvfb) started for the
# command and stopped after it. Exits with the command's exit code.
#   bash tools/with-display.sh COMMAND [ARGS...]
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: $0 COMMAND [ARGS...]" >&2; exit 2; }
[ -n "${DISPLAY:-}" ] && exec "$@"

command -v Xvfb >/dev/null || {
  echo "with-display: no DISPLAY and no Xvfb to start one (bash tools/install-deps.sh --tests)" >&2
  exit 1
}
dir=$(mktemp -d)
xvfb=""
stop() {
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null || true; fi
  rm -rf "$dir"
}
trap stop EXIT
# Xvfb picks a free display number itself and writes it to descriptor 3 once it is ready.
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$dir/display" 2>"$dir/log" &
xvfb=$!
for _ in $(seq 100); do
  [ -s "$dir/display" ] && break
  kill -0 "$xvfb" 2>/dev/null || break
  sleep 0.1
done
[ -s "$dir/display" ] || {
  echo "with-display: Xvfb did not start:" >&2
  cat "$dir/log" >&2
  exit 1
}
export DISPLAY=":$(tr -d '[:space:]' <"$dir/display")"
echo "with-display: running on a virtual display $DISPLAY" >&2
rc=0
"$@" || rc=$?
exit "$rc"
