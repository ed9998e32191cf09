#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the package need, only those missing,
# and makes the German locale the tests run under as a decimal-comma desktop. With package
# names as arguments it installs those instead (the benchmarks' R and hyperfine); with
# --no-recommends first, without the packages they only recommend (the web page's compiler
# and browser, whose recommendations are large and unused).
set -euo pipefail

install_options=()
if [ "${1:-}" = --no-recommends ]; then
  install_options+=(--no-install-recommends)
  shift
fi

default_packages=(
  cmake g++ make ninja-build
  qt6-base-dev qt6-svg-dev qt6-image-formats-plugins fonts-dejavu-core
  libcli11-dev nlohmann-json3-dev libeigen3-dev libfast-float-dev libfmt-dev libreadstat-dev libzip-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  python3-docx
  dpkg-dev file
  locales
)
if [ $# -gt 0 ]; then packages=("$@"); else packages=("${default_packages[@]}"); fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${install_options[@]}" "${missing[@]}"
fi

# de_DE.UTF-8 writes numbers with a decimal comma; only it is compiled, and only once.
if [ $# -eq 0 ] && ! locale -a 2>/dev/null | grep -qx 'de_DE\.utf8'; then
  echo "Making the locale de_DE.UTF-8"
  "${sudo_cmd[@]}" localedef -i de_DE -c -f UTF-8 -A /usr/share/locale/locale.alias de_DE.UTF-8
fi
