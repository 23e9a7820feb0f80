#!/usr/bin/env bash
# Fails when a source file includes a header its layer may not see:
#   engine/           the C++ library and engine/ only
#   engine/ui/        the C++ library and engine/ (with engine/physics/); ICU's C headers in
#                     LineBreaks.cpp only: the Unicode line-breaking rules are a pure text
#                     algorithm (no device, no window, no files), as much as the C++ library is
#   engine/physics/   the C++ library, engine/ and Box2D
#   formats/          the C++ library, formats/ and nlohmann-json
#   platform/         anything; its headers that the game includes expose no third-party type
#   game folders, app no machine header (SDL, SQLite, curl, fontconfig, Box2D), and of platform/
#                     only its service headers
# Usage: tools/check-layers.sh [SOURCE_ROOT]   (default: the project's src/)
set -uo pipefail
root=${1:-"$(dirname "$0")/../src"}
cd "$root" || { echo "check-layers: no folder $root" >&2; exit 2; }

# Platform headers the game and the program may include: none of them shows an SDL, SQLite or
# curl type. SdlPlatform.h is for the program and the tests, which plug the machine in;
# FrameLoop.h and CommandPort.h for the program, which runs its loop and its driver the machine's
# way (its own loop and standard input on the desktop, the browser's frames and the page's script
# in a page). What differs by machine lives in platform/desktop/ and platform/web/, which may
# include anything, as platform/ may.
service_headers='Audio|CatalogClient|ClipboardReader|Deflate|Device|Resources|SettingsRecovery|SettingsStore'
program_headers='SdlPlatform|FrameLoop|CommandPort'
# The C++ library's headers, and the runtime's demangler (part of the compiler's C++ library).
cxx_library='<[a-z_]+>|<cxxabi\.h>'
failures=0

# check FOLDER DEPTH ALLOWED [EXCEPT]: every include line of the folder's files (DEPTH 1: that
# folder only), but the file named EXCEPT, must match the extended regular expression ALLOWED.
check() {
    local folder=$1 depth=$2 allowed=$3 except=${4:-}
    [ -e "$folder" ] || return 0
    local found
    found=$(find "$folder" -maxdepth "$depth" -type f \( -name '*.h' -o -name '*.cpp' \) \
        ! -name "${except:-/}" -print0 |
        xargs -0 -r grep -HnE '^[[:space:]]*#[[:space:]]*include' |
        grep -vE ":[[:space:]]*#[[:space:]]*include[[:space:]]*(${allowed})[[:space:]]*(//.*)?$")
    if [ -n "$found" ]; then
        echo "$found" | sed "s|^|check-layers: $folder may not include: |" >&2
        failures=$((failures + 1))
    fi
}

check engine 1 "${cxx_library}|\"engine/[A-Za-z0-9_]+\.h\""
check engine/ui 1 "${cxx_library}|\"engine/([a-z]+/)?[A-Za-z0-9_]+\.h\"" LineBreaks.cpp
check engine/ui/LineBreaks.cpp 1 "${cxx_library}|\"engine/ui/LineBreaks\.h\"|<unicode/[a-z0-9]+\.h>"
check engine/physics 1 "${cxx_library}|\"engine/([a-z]+/)?[A-Za-z0-9_]+\.h\"|<box2d/[a-z0-9_]+\.h>"
check formats 10 "${cxx_library}|\"formats/[A-Za-z0-9_]+\.h\"|<nlohmann/[a-z_]+\.hpp>"
for header in platform/*.h; do
    [ -e "$header" ] || continue
    name=$(basename "$header" .h)
    if [[ "$name" =~ ^(${service_headers}|${program_headers})$ ]]; then
        check "$header" 1 "${cxx_library}|\"(engine|formats)/([a-z]+/)?[A-Za-z0-9_]+\.h\"|\"platform/(${service_headers})\.h\""
    fi
done
game='"(engine|formats)/([a-z]+/)?[A-Za-z0-9_]+\.h"|"(data|service|stations|ui|ads|scenes)/[A-Za-z0-9_]+\.h"'
for folder in data service stations ui ads scenes; do
    check "$folder" 10 "${cxx_library}|${game}|\"platform/(${service_headers})\.h\"|<nlohmann/[a-z_]+\.hpp>"
done
check app 10 "${cxx_library}|${game}|\"app/[A-Za-z0-9_]+\.h\"|\"platform/(${service_headers}|${program_headers})\.h\"|<nlohmann/[a-z_]+\.hpp>"

if [ "$failures" -ne 0 ]; then
    echo "check-layers: $failures folder(s) break the layering" >&2
    exit 1
fi
echo "check-layers: ok"
