#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the package need, only those missing.
# With package names as arguments it installs those instead (the benchmarks' R and hyperfine);
# with --no-recommends first, without the packages they only recommend (the web page's
# compiler and browser, whose recommendations are large and unused).
set -euo pipefail

install_options=()
if [ "${1:-}" = --no-recommends ]; then
  install_options+=(--no-install-recommends)
  shift
fi

default_packages=(
  cmake g++ make
  qt6-base-dev qt6-svg-dev qt6-image-formats-plugins fonts-dejavu-core
  libcli11-dev nlohmann-json3-dev libeigen3-dev libfast-float-dev libfmt-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  dpkg-dev file
)
if [ $# -gt 0 ]; then packages=("$@"); else packages=("${default_packages[@]}"); fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${install_options[@]}" "${missing[@]}"
fi
