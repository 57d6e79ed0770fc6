#!/usr/bin/env bash
# Builds the game for the browser into build-web/: quillmere.html, .js, .wasm and .data.
#
# The libraries (the SDL2 family, FreeType, libpng, zlib, pugixml) come from Debian's own source
# packages, fetched with apt-get through a deb-src list of our own (the machine's apt settings
# are left alone) and built with Debian's Emscripten. Sources and builds are cached under
# build-web/deps; delete that folder to start over. The assets are made by the native asset
# generator (build/assets), exactly as for the desktop game.
#
#   scripts/build-web.sh            fetch and build what is missing, then the game
#   JOBS=N scripts/build-web.sh     limit the parallel jobs (all cores by default)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs="${JOBS:-$(nproc)}"
out=$root/build-web
deps=$out/deps
sources=$deps/sources
prefix=$deps/prefix
builds=$deps/build
stamps=$deps/stamps
mkdir -p "$sources" "$prefix" "$builds" "$stamps"

say() { echo "build-web: $*"; }
fail() { echo "build-web: $*" >&2; exit 1; }

scripts/install-deps.sh --web
for tool in emcc emcmake emconfigure emmake apt-get apt-cache dpkg-source cmake; do
  command -v "$tool" >/dev/null || fail "$tool is missing after scripts/install-deps.sh --web"
done

# Emscripten's JavaScript tools load Debian's node modules (node-acorn and others) from
# /usr/share/nodejs; a Node.js that is not Debian's own does not look there by itself.
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs

# --- Sources --------------------------------------------------------------------------------
# A deb-src twin of every deb entry the machine uses, in a folder of our own.
apt_dir=$sources/apt
mkdir -p "$apt_dir/lists/partial"
if [ ! -f "$stamps/apt-lists" ]; then
  : > "$apt_dir/web-src.sources"
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] && sed 's/^Types:.*\bdeb\b.*$/Types: deb-src/' "$file" >> "$apt_dir/web-src.sources"
    echo >> "$apt_dir/web-src.sources"
  done
  : > "$apt_dir/web-src.list"
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] && sed -n 's/^deb \(.*\)$/deb-src \1/p' "$file" >> "$apt_dir/web-src.list"
  done
fi
apt_options=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt_dir"
             -o "Dir::State::Lists=$apt_dir/lists" -o APT::Sandbox::User=root)
if [ ! -f "$stamps/apt-lists" ]; then
  say "reading Debian's source lists"
  apt-get "${apt_options[@]}" update -q || fail "apt-get update of the source lists failed"
  touch "$stamps/apt-lists"
fi

# fetch PACKAGE: unpacks Debian's source of PACKAGE under $sources (apt checks every file
# against the archive's signed index). When the newest version cannot be fetched (a security
# archive without its sources), the newest older version that can be is used.
fetch() {
  local package=$1
  if [ -f "$stamps/source-$package" ]; then
    return
  fi
  say "fetching the source of $package"
  (
    cd "$sources"
    if apt-get "${apt_options[@]}" source -q "$package" >"$deps/source-$package.log" 2>&1; then
      exit 0
    fi
    for version in $(apt-cache "${apt_options[@]}" showsrc "$package" | sed -n 's/^Version: //p' | sort -u -r -V); do
      say "  $package: trying version $version"
      if apt-get "${apt_options[@]}" source -q "$package=$version" >>"$deps/source-$package.log" 2>&1; then
        exit 0
      fi
    done
    exit 1
  ) || fail "cannot fetch the source of $package (see $deps/source-$package.log)"
  touch "$stamps/source-$package"
}

# source_dir PACKAGE: the unpacked source folder of PACKAGE.
source_dir() {
  local dir
  dir=$(find "$sources" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | sort -V | tail -n 1)
  [ -n "$dir" ] || fail "no unpacked source of $1"
  echo "$dir"
}

for package in zlib libpng1.6 freetype pugixml libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf; do
  fetch "$package"
done

# --- Libraries --------------------------------------------------------------------------------
# pkg-config sees only the browser libraries while they build (and never in the native step).
web_pkg_config=(env "PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig:$prefix/share/pkgconfig" PKG_CONFIG_PATH=
                "EM_PKG_CONFIG_PATH=$prefix/lib/pkgconfig")
cmake_common=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix"
              -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF)

# build_cmake NAME SOURCE ARGS...: configures, builds and installs one CMake library, once.
build_cmake() {
  local name=$1 src=$2
  shift 2
  if [ -f "$stamps/lib-$name" ]; then
    return
  fi
  say "building $name"
  local log=$deps/build-$name.log
  rm -rf "${builds:?}/$name"
  if ! { "${web_pkg_config[@]}" emcmake cmake -S "$src" -B "$builds/$name" "${cmake_common[@]}" "$@" &&
         cmake --build "$builds/$name" -j "$jobs" &&
         cmake --install "$builds/$name"; } >"$log" 2>&1; then
    tail -n 30 "$log" >&2
    fail "$name does not build for the browser (see $log)"
  fi
  touch "$stamps/lib-$name"
}

if [ ! -f "$stamps/lib-zlib" ]; then
  say "building zlib"
  rm -rf "$builds/zlib"
  cp -r "$(source_dir zlib)" "$builds/zlib"
  if ! (cd "$builds/zlib" && "${web_pkg_config[@]}" emconfigure ./configure --static --prefix="$prefix" &&
        emmake make -j "$jobs" libz.a && emmake make install) >"$deps/build-zlib.log" 2>&1; then
    tail -n 30 "$deps/build-zlib.log" >&2
    fail "zlib does not build for the browser (see $deps/build-zlib.log)"
  fi
  touch "$stamps/lib-zlib"
fi

build_cmake libpng "$(source_dir libpng1.6)" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
  -DPNG_EXECUTABLES=OFF -DPNG_BUILD_ZLIB=OFF -DZLIB_ROOT="$prefix"
build_cmake freetype "$(source_dir freetype)" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
  -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$prefix"
build_cmake pugixml "$(source_dir pugixml)" -DPUGIXML_BUILD_TESTS=OFF
build_cmake sdl2 "$(source_dir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF \
  -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
build_cmake sdl2-image "$(source_dir libsdl2-image)" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON \
  -DSDL2IMAGE_PNG_SAVE=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
  -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_QOI=OFF
build_cmake sdl2-mixer "$(source_dir libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF \
  -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
  -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF
build_cmake sdl2-ttf "$(source_dir libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF \
  -DSDL2TTF_HARFBUZZ=OFF

# --- The game ---------------------------------------------------------------------------------
# The native build makes the assets; the browser build packs them into quillmere.data.
say "generating the assets with the native build"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs" --target assets level_assets
# The page packs the assets when it links: a stamp that changes with them makes it link again.
mkdir -p "$out"
assets_digest=$(cd build/assets && find . -type f -printf '%P %s %T@\n' | sort | sha256sum)
if [ ! -f "$out/assets.stamp" ] || [ "$(cat "$out/assets.stamp")" != "$assets_digest" ]; then
  printf '%s\n' "$assets_digest" > "$out/assets.stamp"
fi

say "building the game"
# The host bridge compiles against the JDK's jni.h (declarations only).
jni_header=$(find /usr/lib/jvm -name jni.h -path '*/include/*' 2>/dev/null | sort | head -n 1)
[ -n "$jni_header" ] || fail "no jni.h: run scripts/install-deps.sh"
jni_include="$(dirname "$jni_header");$(dirname "$jni_header")/linux"
emcmake cmake -S . -B "$out/game" -DCMAKE_BUILD_TYPE=Release -DQUILLMERE_WEB=ON \
  -DQUILLMERE_WEB_JNI_INCLUDE="$jni_include" \
  -DQUILLMERE_WEB_PREFIX="$prefix" -DQUILLMERE_WEB_ASSETS="$root/build/assets" \
  -DQUILLMERE_WEB_OUTPUT="$out" "${cmake_common[@]:3}"
cmake --build "$out/game" -j "$jobs"
for file in quillmere.html quillmere.js quillmere.wasm quillmere.data; do
  [ -f "$out/$file" ] || fail "the build did not write $out/$file"
done
say "done: $out/quillmere.html (serve the folder over HTTP; see docs/web.md)"
