#!/usr/bin/env bash
# Configures a Release build of a source tree (without the windows, the tests and the
# benchmarks unless an option turns them on) and builds the targets named, on every core.
# What the build prints goes to FOLDER.log and is shown only when it fails.
#   bench/release_build.sh SOURCE FOLDER TARGET... [-DOPTION=VALUE ...]
set -euo pipefail

source_dir=$1
folder=$2
shift 2
targets=()
options=()
for argument in "$@"; do
  case $argument in
    -D*) options+=("$argument") ;;
    *) targets+=("$argument") ;;
  esac
done

mkdir -p "$folder"
if ! { cmake -S "$source_dir" -B "$folder" -DCMAKE_BUILD_TYPE=Release -DTANDELO_BUILD_GUI=OFF -DBUILD_TESTING=OFF \
         -DTANDELO_BUILD_BENCH=OFF "${options[@]}" &&
       cmake --build "$folder" --parallel "$(nproc)" --target "${targets[@]}"; } > "$folder.log" 2>&1; then
  cat "$folder.log"
  exit 1
fi
