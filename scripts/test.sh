#!/usr/bin/env bash
# Sets up, builds and runs every test; fails when any test fails. The tests include a replay
# of both fuzz targets' saved corpora (fuzz/corpus/) through a plain driver.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure --parallel "$(nproc)"
