#!/usr/bin/env bash
# Builds the Debian package from a built folder (default ./build), unpacks it into a scratch
# root with dpkg -x, checks that it holds and depends on what an installation needs, and runs
# both programs from it.
#   scripts/check_package.sh [BUILD_FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")

fail() { echo "check_package: $*" >&2; exit 1; }

header="$build/generated/tandelo_version.h"
short=$(sed -n 's/^#define TANDELO_SHORT_VERSION "\(.*\)"$/\1/p' "$header")
full=$(sed -n 's/^inline constexpr char kFull\[\] = "\(.*\)";$/\1/p' "$header")
[ -n "$short" ] && [ -n "$full" ] || fail "no version in $header"

log=$(mktemp)
root=$(mktemp -d)
trap 'rm -rf "$root" "$log"' EXIT
(cd "$build" && cpack -G DEB) >"$log" 2>&1 || { cat "$log" >&2; fail "cpack failed"; }
deb="$build/tandelo_${full}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { cat "$log" >&2; fail "no $deb"; }
echo "built $deb"

dpkg -x "$deb" "$root"
expected=(
  usr/bin/tandelo
  usr/bin/tandelo-calc
  usr/share/tandelo/FactorsImageSmall.tiff
  usr/share/tandelo/Q.png
  usr/share/applications/tandelo.desktop
  usr/share/doc/tandelo/copyright
)
for size in 16 32 48 256; do expected+=("usr/share/icons/hicolor/${size}x${size}/apps/tandelo.png"); done
for file in "${expected[@]}"; do [ -f "$root/$file" ] || fail "the package lacks /$file"; done

# The libraries come from dpkg-shlibdeps; the TIFF plug-in is recommended by hand.
depends=$(dpkg-deb --field "$deb" Depends)
for package in libqt6widgets6 libqt6printsupport6 libstdc++6; do
  [[ ", $depends," == *", $package "* || ", $depends," == *", $package,"* ]] ||
    fail "Depends lacks $package: $depends"
done
# A program that reads SPSS, Stata or SAS files through ReadStat needs Debian's libreadstat1,
# and one that writes Word and OpenDocument tables through libzip needs libzip4; dpkg-shlibdeps
# finds them from the libraries the programs link.
for program in "$root"/usr/bin/*; do
  needed=$(readelf -d "$program" 2>/dev/null || true)
  for pair in libreadstat.so:libreadstat1 libzip.so:libzip4; do
    library=${pair%%:*} package=${pair##*:}
    if [[ $needed == *"[$library"* ]]; then
      [[ ", $depends," == *", $package "* || ", $depends," == *", $package,"* ]] ||
        fail "$(basename "$program") links $library, but Depends lacks $package: $depends"
    fi
  done
done
[ "$(dpkg-deb --field "$deb" Recommends)" = qt6-image-formats-plugins ] ||
  fail "the package does not recommend qt6-image-formats-plugins"
[ "$(dpkg-deb --field "$deb" Version)" = "$full" ] || fail "the package's version is not $full"

reported=$("$root/usr/bin/tandelo-calc" --version)
[ "$reported" = "$short" ] || fail "tandelo-calc --version says '$reported', not '$short'"

# The installed command line writes a Word table, a ZIP package made by libzip.
printf ',F1,F2\na,.7,.1\nb,.6,.2\nc,.1,.8\n' > "$root/solution.csv"
"$root/usr/bin/tandelo-calc" compare "$root/solution.csv" "$root/solution.csv" --subjects1 100 --subjects2 100 \
  --format docx > "$root/table.docx" ||
  fail "tandelo-calc compare --format docx failed"
[ "$(head -c 2 "$root/table.docx")" = PK ] || fail "tandelo-calc compare --format docx wrote no ZIP package"

# The desktop program starts and keeps running until it is stopped.
status=0
QT_QPA_PLATFORM=offscreen timeout 3 "$root/usr/bin/tandelo" >"$log" 2>&1 || status=$?
[ "$status" -eq 124 ] || { cat "$log" >&2; fail "tandelo ended with status $status at start"; }

echo "the package installs both programs, the pictures, the desktop entry and the icons;" \
  "tandelo-calc --version says $reported and writes a Word table"
