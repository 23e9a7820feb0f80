#!/usr/bin/env bash
# Builds the browser game into build/web/: one page, its script, its WebAssembly and its data.
#
# The libraries the game uses are built for the browser from Debian's own source packages (with
# their Debian patches), fetched with apt-get source through an apt configuration of our own under
# the cache folder: the machine's package lists are never touched. Each built library is kept in
#   ${XDG_CACHE_HOME:-$HOME/.cache}/daybrew-web/lib/<name>-<key>
# where the key hashes the source version, the compile flags, the recipe below and the keys of the
# libraries it is built on: a second build (or a fresh clone on the same machine) compiles only
# the game.
#
# Usage: tools/web.sh [--libs-only]
# Output: build/web/{index.html, daybrew.js, daybrew.wasm, daybrew.data, daybrew.data.js}.
# Environment: DAYBREW_WEB_JOBS (compile jobs for the one-time library step; default 6, as the
# machines are shared).
# Read whole before it runs (the braces), so an edit of this file never reaches a running build.
{
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
bash tools/install-deps.sh --web

cache=${XDG_CACHE_HOME:-$HOME/.cache}/daybrew-web
jobs=${DAYBREW_WEB_JOBS:-6}
# The flags every library is compiled with (part of each library's key).
libflags="-O2"
mkdir -p "$cache"/{src,lib,work}
# Debian's emscripten brings its tools' Node modules in Debian's folder; another Node.js (one from
# nodesource, say) does not look there by itself.
export NODE_PATH=/usr/share/nodejs
log() { echo "web: $*" >&2; }

# --- Debian's sources ------------------------------------------------------------------------------

aptdir=$cache/apt
apt_local() { APT_CONFIG=$aptdir/apt.conf "$@"; }
setup_apt() {
    mkdir -p "$aptdir"/{lists/partial,cache/archives/partial,etc/sources.list.d,etc/preferences.d}
    # The same suites as the machine's own binary packages, as source lists only.
    cat >"$aptdir/etc/sources.list" <<'EOF'
deb-src http://deb.debian.org/debian bookworm main
deb-src http://deb.debian.org/debian bookworm-updates main
deb-src http://deb.debian.org/debian-security bookworm-security main
EOF
    cat >"$aptdir/apt.conf" <<EOF
Dir::Etc::sourcelist "$aptdir/etc/sources.list";
Dir::Etc::sourceparts "$aptdir/etc/sources.list.d";
Dir::Etc::preferencesparts "$aptdir/etc/preferences.d";
Dir::State::Lists "$aptdir/lists";
Dir::Cache "$aptdir/cache";
APT::Sandbox::User "root";
EOF
    # Refreshed once a day at most: a version bump (a security fix) gives a new key, and so a
    # rebuild of that library and of those built on it.
    if [ -z "$(find "$aptdir/lists" -maxdepth 1 -name '*Sources*' -mmin -1440 2>/dev/null)" ]; then
        log "reading Debian's source lists"
        apt_local apt-get update -qq
    fi
}

# source_versions PACKAGE: the versions the source lists offer, newest first.
source_versions() {
    apt_local apt-cache showsrc --only-source "$1" | sed -n 's/^Version: //p' | sort -Vru
}
# source_version PACKAGE: the newest of them.
source_version() { source_versions "$1" | head -n 1; }

# fetch_source PACKAGE VERSION: extracts the package, Debian patches applied, and prints its folder;
# fails when the mirror cannot give that version.
fetch_source() {
    local package=$1 version=$2 upstream folder
    upstream=${version#*:}
    upstream=${upstream%-*}
    folder=$cache/src/$package-$version
    if [ ! -f "$folder/.extracted" ]; then
        log "fetching the source of $package $version"
        rm -rf "$folder" "$folder.tmp"
        mkdir -p "$folder.tmp"
        if ! (cd "$folder.tmp" && apt_local apt-get source -qq "$package=$version" >/dev/null) ||
            [ ! -d "$folder.tmp/$package-$upstream" ]; then
            rm -rf "$folder.tmp"
            return 1
        fi
        mv "$folder.tmp/$package-$upstream" "$folder"
        rm -rf "$folder.tmp"
        touch "$folder/.extracted"
    fi
    echo "$folder"
}

# --- Library recipes: each builds from $src into $prefix, with $deps (prefixes) to find ----------

emcmake_build() {
    local src=$1
    shift
    emcmake cmake -S "$src" -B build -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_C_FLAGS="$libflags" -DCMAKE_CXX_FLAGS="$libflags" \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF \
        -DCMAKE_PREFIX_PATH="$deps" -DCMAKE_FIND_ROOT_PATH="$deps" \
        -DCMAKE_FIND_ROOT_PATH_MODE_PACKAGE=BOTH -DCMAKE_FIND_ROOT_PATH_MODE_LIBRARY=BOTH \
        -DCMAKE_FIND_ROOT_PATH_MODE_INCLUDE=BOTH "$@" >cmake.log
    cmake --build build -j "$jobs" >build.log
    cmake --install build >install.log
}

recipe_sdl2() {
    # Debian's source with changes of ours (src/platform/web/sdl2-*.patch; their text is part of
    # this library's key): the window's surface has the canvas's pixels, at the device's pixel
    # ratio, and reaches the canvas by the rectangles that changed rather than whole.
    cp -a "$src" sdl2
    for change in "$root"/src/platform/web/sdl2-*.patch; do
        patch -s -p1 -d sdl2 <"$change"
    done
    # No threads: the page is not served cross-origin isolated, so the browser has none to give.
    emcmake_build sdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
}
recipe_sdl2_image() {
    # PNG and JPEG through stb_image, SVG through nanosvg, PNG writing through miniz: no other
    # library underneath.
    emcmake_build "$src" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
        -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
        -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_SVG=ON
}
recipe_freetype() {
    emcmake_build "$src" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
        -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}
recipe_harfbuzz() {
    emcmake_build "$src" -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF \
        -DHB_HAVE_GOBJECT=OFF -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF -DHB_BUILD_TESTS=OFF
}
recipe_sdl2_ttf() {
    emcmake_build "$src" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_SAMPLES=OFF
}
recipe_sdl2_mixer() {
    # The game's sounds are WAV files synthesised at build time: no decoder library at all.
    emcmake_build "$src" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
        -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_GME=OFF -DSDL2MIXER_MOD=OFF \
        -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF \
        -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_WAVE=ON
}
recipe_box2d() {
    emcmake_build "$src" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
}
recipe_sqlite3() {
    # The single-file form is generated from the source tree by a native build's Tcl scripts;
    # then it is one compile.
    mkdir -p native
    (cd native && "$src/configure" --disable-tcl >configure.log && make sqlite3.c >make.log)
    mkdir -p "$prefix"/{include,lib}
    # One page is one process: exclusive locking keeps the WAL's index in the heap, so no shared
    # memory (which the browser's file system lacks) is ever mapped.
    emcc $libflags -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DQS=0 \
        -DSQLITE_DEFAULT_LOCKING_MODE=1 \
        -c native/sqlite3.c -o sqlite3.o
    emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o
    cp native/sqlite3.h native/sqlite3ext.h "$prefix/include/"
}
recipe_zlib() {
    # The save's travelling code is deflated: one compile of zlib's sources, as SQLite's. FreeType
    # carries a zlib of its own whose names are not hidden, so ours are prefixed (z_inflate, ...;
    # its message table, already z_errmsg, gets a name of ours): the installed zconf.h asks for
    # the prefix, so whoever includes zlib.h gets the same names.
    mkdir -p "$prefix"/{include,lib}
    local objects=()
    for c in adler32 compress crc32 deflate infback inffast inflate inftrees trees uncompr zutil; do
        emcc $libflags -DZ_PREFIX -Dz_errmsg=daybrew_z_errmsg -c "$src/$c.c" -o "$c.o"
        objects+=("$c.o")
    done
    emar rcs "$prefix/lib/libz.a" "${objects[@]}"
    cp "$src/zlib.h" "$prefix/include/"
    { printf '#ifndef Z_PREFIX\n#define Z_PREFIX\n#endif\n'; cat "$src/zconf.h"; } >"$prefix/include/zconf.h"
}
recipe_icu_native() {
    # ICU's own tools, for the cross build and for trimming its data.
    "$src/source/configure" --prefix="$prefix" --disable-tests --disable-samples --disable-extras \
        --disable-icuio --disable-layoutex >configure.log
    make -j "$jobs" >make.log
    # The cross build reads the tools and their configuration from the build folder itself.
    mkdir -p "$prefix"
    cp -a . "$prefix/build"
}
recipe_icu() {
    # The common library only (the line-breaking rules live there) and the data's stub: the data
    # ships as an archive file beside the page, loaded at start (see web_icu_data below).
    emconfigure "$src/source/configure" --host=wasm32-unknown-linux \
        --with-cross-build="$deps/build" --enable-static --disable-shared --disable-tools \
        --disable-tests --disable-samples --disable-extras --disable-icuio --disable-layoutex \
        --with-data-packaging=archive --prefix="$prefix" \
        CFLAGS="$libflags" CXXFLAGS="$libflags -std=c++17" >configure.log
    mkdir -p lib
    emmake make -j "$jobs" -C stubdata >make.log
    emmake make -j "$jobs" -C common >>make.log
    mkdir -p "$prefix/lib" "$prefix/include/unicode"
    # Static libraries may carry ICU's "s" prefix.
    cp lib/lib*icuuc.a "$prefix/lib/libicuuc.a"
    cp stubdata/lib*icudata.a "$prefix/lib/libicudata.a"
    cp "$src"/source/common/unicode/*.h "$prefix/include/unicode/"
}

# The text of our own changes to a library's source (src/platform/web/<name>-*.patch).
patches_of() { cat "$root/src/platform/web/$1"-*.patch 2>/dev/null || true; }

# build_lib NAME PACKAGE RECIPE [DEPENDENCY...]: builds once per key; prints the prefix.
declare -A prefix_of key_of
build_lib() {
    local name=$1 package=$2 recipe=$3
    shift 3
    local version src deps="" depkeys="" d key
    for d in "$@"; do
        deps+="${deps:+;}${prefix_of[$d]}"
        depkeys+=" ${key_of[$d]}"
    done
    local versions prefix
    mapfile -t versions < <(source_versions "$package")
    [ "${#versions[@]}" -gt 0 ] || { log "no source package $package in Debian's lists"; exit 1; }
    # The newest source, or where a mirror cannot give it (a security update it lacks), the
    # newest one it can: each version is a key of its own.
    src=""
    for version in "${versions[@]}"; do
        key=$(printf '%s\n' "$version" "$libflags" "$(emcc --version 2>/dev/null | sed -n 1p)" \
            "$(declare -f "$recipe" emcmake_build)" "$depkeys" "$(patches_of "$name")" |
            sha256sum | cut -c1-16)
        prefix=$cache/lib/$name-$key
        [ -f "$prefix/.built" ] && break
        src=$(fetch_source "$package" "$version") && break
        log "the source of $package $version cannot be fetched; trying the one before it"
        src=""
    done
    key_of[$name]=$key
    prefix_of[$name]=$prefix
    [ -f "$prefix/.built" ] && return 0
    [ -n "$src" ] || { log "no source of $package could be fetched"; exit 1; }
    log "building $name $version (once; kept in $prefix)"
    local work=$cache/work/$name-$key
    # A failed build's folder (of this key or an older one) goes with the next attempt.
    rm -rf "$cache/work/$name-"* "$prefix"
    mkdir -p "$work"
    local started=$SECONDS
    # Not in a condition: there a subshell would run on past a failing step.
    set +e
    (
        set -e
        cd "$work"
        src=$src prefix=$prefix deps=$deps "$recipe"
    )
    local status=$?
    set -e
    if [ "$status" -ne 0 ]; then
        log "building $name failed; its logs are in $work"
        exit 1
    fi
    touch "$prefix/.built"
    rm -rf "$work"
    log "built $name in $((SECONDS - started)) s"
}

setup_apt
build_lib icu_native icu recipe_icu_native
build_lib sdl2 libsdl2 recipe_sdl2
build_lib freetype freetype recipe_freetype
build_lib harfbuzz harfbuzz recipe_harfbuzz freetype
build_lib sdl2_image libsdl2-image recipe_sdl2_image sdl2
build_lib sdl2_ttf libsdl2-ttf recipe_sdl2_ttf sdl2 freetype harfbuzz
build_lib sdl2_mixer libsdl2-mixer recipe_sdl2_mixer sdl2
build_lib box2d box2d recipe_box2d
build_lib sqlite3 sqlite3 recipe_sqlite3
build_lib zlib zlib recipe_zlib
build_lib icu icu recipe_icu icu_native
[ "${1:-}" = "--libs-only" ] && exit 0

# --- The game -------------------------------------------------------------------------------------

prefixes=""
for name in sdl2 freetype harfbuzz sdl2_image sdl2_ttf sdl2_mixer box2d sqlite3 zlib icu; do
    prefixes+="${prefixes:+;}${prefix_of[$name]}"
done
export DAYBREW_WEB_PREFIX=$prefixes DAYBREW_WEB_ICU=${prefix_of[icu]}
log "building the game"
# CMake keeps the folders find_package found in its cache: when a library's key changed (a patch
# of ours, a security update) the game is configured afresh, or it would link the old one.
if [ "$(cat build/web-cmake/.prefixes 2>/dev/null)" != "$prefixes" ]; then
    rm -f build/web-cmake/CMakeCache.txt
fi
# The preset names the toolchain and Node.js as the runner of build-time programs (emcmake's
# choice adds a flag that today's Node.js refuses).
cmake --preset web >/dev/null
echo "$prefixes" >build/web-cmake/.prefixes
cmake --build --preset web -j "${DAYBREW_WEB_GAME_JOBS:-4}" --target daybrew

out=$root/build/web
stage=$root/build/web-cmake/stage
rm -rf "$stage"
mkdir -p "$out" "$stage/assets" "$stage/fonts" "$stage/icu"
cp -a assets/. "$stage/assets/"
# The sounds, synthesised by the same generator as the desktop build's, compiled for this machine.
c++ -std=c++20 -O2 tools/synth/*.cpp -o build/web-cmake/synth
build/web-cmake/synth "$stage/assets/sound" >/dev/null

# The fonts: Noto Sans CJK cut down to the characters the game's documents hold (the three
# languages and the catalog) and the printable ASCII that numbers and prices are written in.
# Kept in the cache by the character set and the font package's version.
chars=$root/build/web-cmake/font-chars.txt
/usr/bin/python3 - "$chars" assets/Lang/kr.json assets/Lang/en.json assets/Lang/jp.json \
    assets/data.json <<'PY'
import json, sys
seen = set(chr(c) for c in range(0x20, 0x7f))
def walk(node):
    if isinstance(node, str):
        seen.update(node)
    elif isinstance(node, dict):
        for k, v in node.items():
            walk(k)
            walk(v)
    elif isinstance(node, list):
        for v in node:
            walk(v)
for path in sys.argv[2:]:
    with open(path, encoding="utf-8") as f:
        walk(json.load(f))
seen.discard("\n")
with open(sys.argv[1], "w", encoding="utf-8") as f:
    f.write("".join(sorted(seen)))
PY
fontkey=$(cat "$chars" <(dpkg-query -W -f='${Version}' fonts-noto-cjk fonttools) | sha256sum | cut -c1-16)
fonts=$cache/fonts-$fontkey
if [ ! -f "$fonts/.built" ]; then
    log "cutting the CJK font down to $(wc -m <"$chars") characters"
    rm -rf "$fonts"
    mkdir -p "$fonts"
    for weight in Regular Bold; do
        /usr/bin/python3 -m fontTools.subset \
            "/usr/share/fonts/opentype/noto/NotoSansCJK-$weight.ttc" --font-number=0 \
            --text-file="$chars" --layout-features='*' --no-hinting --desubroutinize \
            --output-file="$fonts/DaybrewCJK-$weight.otf"
    done
    touch "$fonts/.built"
fi
cp "$fonts"/DaybrewCJK-*.otf "$stage/fonts/"

# ICU's data as an archive, cut down to the break iterators' rules and dictionaries (the line
# breaking of the three languages, Japanese phrases through its dictionary). icupkg keeps what
# its items name: the root locale's break rules name every kind of break and every dictionary,
# so those stay too. NFKC's normalisation data stays as well: the dictionary's engine for Chinese
# and Japanese opens it, and without it Japanese phrases never break (a whole caption would be
# one piece, cut wherever a line is full).
icu_tools=${prefix_of[icu_native]}/build
icudat=$(ls "$(fetch_source icu "$(source_version icu)")"/source/data/in/icudt*l.dat)
datname=$(basename "$icudat")
icupkg() { LD_LIBRARY_PATH=$icu_tools/lib "$icu_tools/bin/icupkg" "$@"; }
icupkg -l "$icudat" | grep -vE '^(brkitr/|nfkc\.nrm$)' >"$stage/icu-drop.txt"
cp "$icudat" "$stage/icu/$datname"
icupkg -r "$stage/icu-drop.txt" "$stage/icu/$datname" >/dev/null
rm "$stage/icu-drop.txt"

# The data package, the script, the WebAssembly and the page.
/usr/bin/python3 /usr/share/emscripten/tools/file_packager.py "$out/daybrew.data" \
    --preload "$stage@/" --js-output="$out/daybrew.data.js" --no-node >/dev/null 2>&1
cp build/web-cmake/daybrew.js build/web-cmake/daybrew.wasm "$out/"
/usr/bin/python3 - src/platform/web/index.html "$out/index.html" <<'PY'
import json, sys
texts = {}
for lang in ("kr", "en", "jp"):
    with open(f"assets/Lang/{lang}.json", encoding="utf-8") as f:
        table = {e["key"]: e["str"] for e in json.load(f)["langList"]}
    for name, key in (("busy", 700), ("turn", 701)):
        texts.setdefault(name, {})[lang] = table[key]
page = open(sys.argv[1], encoding="utf-8").read()
page = page.replace("/*DAYBREW_TEXTS*/{}", json.dumps(texts, ensure_ascii=False))
open(sys.argv[2], "w", encoding="utf-8").write(page)
PY
log "the page is in $out ($(du -sh "$out" | cut -f1))"
exit
}
