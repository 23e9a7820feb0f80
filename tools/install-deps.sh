#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build, run and test Daybrew.
# Idempotent: asks apt only for packages that are missing; waits for another install's dpkg lock.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang-14 libclang-rt-14-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libbox2d-dev nlohmann-json3-dev libsqlite3-dev libcurl4-openssl-dev libcpp-httplib-dev
  libfontconfig-dev fonts-noto-cjk libicu-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xdotool
)
if [ "${1:-}" = "--tests" ]; then
  # The reference serializer the save format is checked against.
  packages+=(mono-mcs mono-runtime libmono-corlib4.5-cil libmono-system4.0-cil)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
apt_get() {
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 "$@"
}
echo "Installing: ${missing[*]}" >&2
apt_get install -y --no-install-recommends "${missing[@]}" || { apt_get update && apt_get install -y --no-install-recommends "${missing[@]}"; }
