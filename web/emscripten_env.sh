# Sourced by the web build scripts: the environment Debian's emscripten needs here.
# emcc's JavaScript passes need acorn from Debian's node modules; a node on PATH that is not
# Debian's own does not look there.
if [ -z "${NODE_PATH:-}" ]; then
  acorn="$(dpkg -L node-acorn 2>/dev/null | grep -m1 '/acorn$' || true)"
  [ -n "$acorn" ] && export NODE_PATH="$(dirname "$acorn")"
fi
# The compiler's cache (its prebuilt C library) is Debian's; when that folder is not ours to write,
# emscripten keeps its own copy beside our other caches.
if [ ! -w /usr/share/emscripten/cache ]; then
  export EM_CACHE="${XDG_CACHE_HOME:-$HOME/.cache}/formrun/emscripten"
fi
