#!/usr/bin/env bash
# Configures (once, or again when CMake options are given) and builds into ./build; later runs
# rebuild only what changed. A new build folder is made for Ninja, which keeps every core busy
# where Make waits for a whole library before it compiles the files that use it; a folder made
# earlier keeps its generator.
#   scripts/build.sh [-DOPTION=VALUE ...]
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
elif [ $# -gt 0 ]; then
  cmake -S . -B build "$@"
fi
cmake --build build --parallel "$(nproc)"
