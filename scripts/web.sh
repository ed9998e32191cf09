#!/usr/bin/env bash
# Builds the web page (the engine, solutions and reports in WebAssembly, with Debian's
# emscripten) into ./build-web and serves it at http://127.0.0.1:8080/ to this machine only.
#   scripts/web.sh [--build-only] [-DOPTION=VALUE ...]
# --build-only stops after the build; the page's files are then in build-web/web/site/.
set -euo pipefail
cd "$(dirname "$0")/.."

serve=true
if [ "${1:-}" = --build-only ]; then
  serve=false
  shift
fi

scripts/setup.sh --no-recommends cmake make ninja-build emscripten libeigen3-dev nlohmann-json3-dev libfast-float-dev libfmt-dev
# Emscripten's JavaScript optimizer loads acorn from Debian's node-acorn.
export NODE_PATH=/usr/share/nodejs

if [ ! -f build-web/CMakeCache.txt ]; then
  cmake --preset web "$@"
elif [ $# -gt 0 ]; then
  cmake -S . -B build-web "$@"
fi
cmake --build build-web --parallel "$(nproc)"

if $serve; then
  exec node web/serve.js build-web/web/site 8080
fi
