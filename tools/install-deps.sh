#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build and run Daybrew; with --tests, also what
# the tests, the fuzz targets and the benchmarks need; with --web, what the browser build and its
# tests need (tools/web.sh, tools/web-test.sh).
# Idempotent: asks apt only for packages that are missing; waits for another install's dpkg lock.
set -euo pipefail

# Building and running the game.
packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libbox2d-dev nlohmann-json3-dev libsqlite3-dev libcurl4-openssl-dev
  libfontconfig-dev fonts-noto-cjk libicu-dev zlib1g-dev
)
case "${1:-}" in
  "") ;;
  --tests)
    packages+=(
      # The fuzz targets (libFuzzer is clang's).
      clang-14 libclang-rt-14-dev
      # The unit tests, the loopback HTTP server they read the catalog from, the benchmarks.
      libgtest-dev libgmock-dev libcpp-httplib-dev libbenchmark-dev
      # An X server of their own and real clicks for the window tests; a display for the
      # windowed benchmarks where there is none.
      xvfb xdotool
      # The reference serializer the save format is checked against.
      mono-mcs mono-runtime libmono-corlib4.5-cil libmono-system4.0-cil
    )
    ;;
  --web)
    packages+=(
      # The compiler, and what builds Debian's sources of the libraries for it: their source
      # packages (dpkg-source), SQLite's single-file generator (Tcl).
      emscripten dpkg-dev tcl
      # The font subset of the characters the game shows.
      fonttools
      # A real browser for the tests and the figures, and the DevTools client that drives it.
      chromium python3-websockets
    )
    ;;
  *)
    echo "usage: $0 [--tests|--web]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

command -v apt-get >/dev/null || {
  echo "install-deps: missing ${missing[*]}, and there is no apt-get to install them" >&2
  exit 1
}
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
apt_get() {
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 "$@"
}
install() { apt_get install -y --no-install-recommends "${missing[@]}"; }
echo "Installing: ${missing[*]}" >&2
# A fresh machine (or image) has no package lists at all: read them before asking for anything.
lists=/var/lib/apt/lists/
eval "$(apt-config shell lists Dir::State::lists/d)"
if ! compgen -G "${lists%/}/*_Packages*" >/dev/null; then
  echo "The package lists are empty; refreshing them first." >&2
  apt_get update
fi
# Lists that are only out of date name versions the mirror no longer has: refresh and try again.
install || { echo "Refreshing the package lists and trying again." >&2 && apt_get update && install; }
