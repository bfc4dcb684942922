#!/usr/bin/env bash
# Builds every library the game links, for WebAssembly, from Debian's own source packages (at the
# versions this machine's Debian ships), into a prefix the web build links against. The result is
# kept in a cache keyed by this script, the compiler and the package versions, so a second build
# reuses it. Prints the prefix on standard output.
#   web/build_libraries.sh            build (or reuse) the libraries
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/emscripten_env.sh"

# Source package, then how its library is built (a function below).
LIBRARIES=(
  zlib libpng1.6 libjpeg-turbo freetype libsdl2 libsdl2-ttf libsdl2-image libsdl2-mixer box2d
  fmtlib openssl nlohmann-json3 glm tweeny cli11
)

cache_root="${FORMRUN_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/formrun/wasm-libraries}"
jobs="${JOBS:-$(nproc 2>/dev/null || echo 2)}"

# The version apt would give of each source package, for the cache key.
source_version() { apt-cache showsrc "$1" 2>/dev/null | sed -n 's/^Version: //p' | sort -V | tail -1; }

# Debian's source packages come from the mirror this machine already installs from: each binary
# source entry gains its deb-src twin, in a file of our own, once.
ensure_source_entries() {
  local own=/etc/apt/sources.list.d/formrun-deb-src.sources sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  if grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    [ -n "$(source_version libsdl2)" ] && return 0
  else
    local entries=""
    for f in /etc/apt/sources.list.d/*.sources; do
      [ -f "$f" ] && entries+="$(sed 's/^Types:.*/Types: deb-src/' "$f")"$'\n\n'
    done
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
      [ -f "$f" ] || continue
      while read -r kind rest; do
        [ "$kind" = deb ] || continue
        set -- $rest
        local uri="$1" suite="$2"
        shift 2
        # Options in brackets before the address are kept out of this simple form.
        case "$uri" in \[*) continue ;; esac
        entries+=$'Types: deb-src\nURIs: '"$uri"$'\nSuites: '"$suite"$'\nComponents: '"$*"$'\n\n'
      done <"$f"
    done
    [ -n "$entries" ] || { echo "no apt source to take Debian's source packages from" >&2; exit 1; }
    printf '%s' "$entries" | $sudo tee "$own" >/dev/null
  fi
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
}

ensure_source_entries
# The recipes are this script itself: a change to any of them builds afresh. (sed reads all of
# emcc's answer: head would leave it writing to a closed pipe, and the build would stop here.)
recipes="$(sha256sum <"$here/build_libraries.sh" | cut -c1-16)"
key_text="recipes $recipes $(emcc --version | sed -n 1p)"
for p in "${LIBRARIES[@]}"; do key_text+=" $p=$(source_version "$p")"; done
key="$(printf '%s' "$key_text" | sha256sum | cut -c1-16)"
prefix="$cache_root/$key"
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

# Each library that built is stamped, so an interrupted build goes on where it stopped.
work="$cache_root/work-$key"
mkdir -p "$work" "$prefix"
log="$work/build.log"
echo "building the WebAssembly libraries into $prefix (log: $log)" >&2

# Unpacks the source package into $work/NAME and enters it.
unpack() {
  mkdir -p "$work/$1.src"
  (cd "$work/$1.src" && apt-get source -qq --download-only "$1" >>"$log" 2>&1 &&
    dpkg-source -x --skip-patches ./*.dsc "$work/$1" >>"$log" 2>&1)
  # Debian's own patches are applied as Debian builds the package.
  (cd "$work/$1" && if [ -f debian/patches/series ]; then
    while read -r patch _; do
      case "$patch" in '' | \#*) continue ;; esac
      patch -p1 -s <"debian/patches/$patch" >>"$log" 2>&1
    done <debian/patches/series
  fi)
  cd "$work/$1"
}

cmake_build() {
  emcmake cmake -S . -B wasm-build -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_POSITION_INDEPENDENT_CODE=OFF "$@" >>"$log" 2>&1
  cmake --build wasm-build -j "$jobs" >>"$log" 2>&1
  cmake --install wasm-build >>"$log" 2>&1
}

headers() {  # copies a header-only library's include folder
  mkdir -p "$prefix/include"
  cp -r "$1" "$prefix/include/"
}

build_zlib() {
  emconfigure ./configure --static --prefix="$prefix" >>"$log" 2>&1
  emmake make -j "$jobs" libz.a >>"$log" 2>&1
  emmake make install >>"$log" 2>&1
}
build_libpng1.6() { cmake_build -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DZLIB_ROOT="$prefix"; }
# Its type-size probe misreads the wasm compiler's answer: wasm32 sizes are given.
build_libjpeg-turbo() { cmake_build -DENABLE_SHARED=OFF -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF \
  -DHAVE_SIZE_T=TRUE -DSIZE_T=4 -DHAVE_UNSIGNED_LONG=TRUE -DUNSIGNED_LONG=4; }
build_freetype() { cmake_build -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$prefix"; }
build_libsdl2() { cmake_build -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF; }
build_libsdl2-ttf() { cmake_build -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DSDL2TTF_SAMPLES=OFF; }
# Its PNG and JPEG coders are linked in: a page cannot load them as shared libraries.
build_libsdl2-image() { cmake_build -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
  -DZLIB_ROOT="$prefix"; }
# The page plays the game's sound on Web Audio: of the mixer only its header is used (its chunk
# type and the signatures the engine's mixer table is made of).
build_libsdl2-mixer() {
  mkdir -p "$prefix/include/SDL2"
  cp include/SDL_mixer.h "$prefix/include/SDL2/"
}
build_box2d() { cmake_build -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
  -DBOX2D_BUILD_DOCS=OFF; }
build_fmtlib() { cmake_build -DFMT_TEST=OFF -DFMT_DOC=OFF; }
# Only the cipher and Base64 are used: libcrypto alone, no assembler, no threads.
build_openssl() {
  CROSS_COMPILE="" ./Configure linux-generic32 no-asm no-threads no-shared no-dso no-engine \
    no-tests no-sock no-ui-console no-afalgeng --prefix="$prefix" --libdir=lib \
    CC=emcc AR=emar RANLIB=emranlib >>"$log" 2>&1
  make -j "$jobs" CROSS_COMPILE="" build_generated libcrypto.a >>"$log" 2>&1
  mkdir -p "$prefix/lib" "$prefix/include"
  cp libcrypto.a "$prefix/lib/"
  cp -r include/openssl "$prefix/include/"
}
build_nlohmann-json3() { headers single_include/nlohmann; }
build_glm() { headers glm; }
build_tweeny() {
  mkdir -p "$prefix/include/tweeny"
  cp -r include/. "$prefix/include/tweeny/"
}
build_cli11() { headers include/CLI; }

for p in "${LIBRARIES[@]}"; do
  [ -f "$prefix/.built-$p" ] && continue
  start=$SECONDS
  rm -rf "${work:?}/$p" "$work/$p.src"
  set +e
  (
    set -e
    unpack "$p"
    "build_$p"
  )
  built=$?
  set -e
  if [ $built -ne 0 ]; then
    echo "building $p failed; the end of $log:" >&2
    tail -30 "$log" >&2
    exit 1
  fi
  touch "$prefix/.built-$p"
  echo "  $p $(source_version "$p") in $((SECONDS - start)) s" >&2
done
rm -rf "$work"
touch "$prefix/.complete"
echo "$prefix"
