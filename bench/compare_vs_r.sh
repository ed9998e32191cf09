#!/usr/bin/env bash
# Times `tandelo-calc compare` on two 99 × 500 loading matrices (rc, chi-square with its p
# levels and s for all 250,000 pairs, the matching, CSV out) against R's psych package
# computing the coefficient of congruence alone (factor.congruence) on the same files.
# Both are timed as whole commands: start, read both files, compute, write.
#
#   bench/compare_vs_r.sh [runs]        (default 10 runs each, after 2 warm-up runs)
#
# Installs r-cran-psych when missing; builds tandelo-calc in Release into build-bench/.
set -euo pipefail
cd "$(dirname "$0")/.."

runs="${1:-10}"
work="build-bench/compare-vs-r"
mkdir -p "$work"

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }
if ! dpkg-query -W -f='${Status}' r-cran-psych 2>/dev/null | grep -q "install ok installed"; then
  echo "Installing r-cran-psych"
  as_root apt-get update -qq
  DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -qq r-cran-psych
fi

cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTANDELO_BUILD_GUI=OFF -DBUILD_TESTING=OFF \
  -DTANDELO_BUILD_BENCH=OFF > /dev/null
cmake --build build-bench --parallel 2 --target tandelo-calc > /dev/null
calc="build-bench/cli/tandelo-calc"

# Two solutions of 500 factors over 99 variables, random loadings with a fixed seed, in the
# layout R's write.csv gives (quoted names, a first column of variable names).
Rscript --vanilla - "$work" <<'R'
work <- commandArgs(trailingOnly = TRUE)[1]
set.seed(20061)
make <- function() {
  m <- matrix(round(runif(99 * 500, -0.9, 0.9), 3), nrow = 99,
              dimnames = list(paste0("v", 1:99), paste0("F", 1:500)))
  m
}
write.csv(make(), file.path(work, "a.csv"))
write.csv(make(), file.path(work, "b.csv"))
R

cat > "$work/congruence.R" <<'R'
suppressPackageStartupMessages(library(psych))
args <- commandArgs(trailingOnly = TRUE)
a <- as.matrix(read.csv(args[1], row.names = 1))
b <- as.matrix(read.csv(args[2], row.names = 1))
rc <- factor.congruence(a, b, digits = 16)
invisible(rc)
R

tandelo_cmd="$calc compare $work/a.csv $work/b.csv --subjects1 300 --subjects2 300 --salience .30 --format csv"
r_cmd="Rscript --vanilla $work/congruence.R $work/a.csv $work/b.csv"

# Both must run cleanly before they are timed.
$tandelo_cmd > /dev/null 2>&1
$r_cmd > /dev/null

median_of() { sort -n | awk '{ v[NR] = $1 } END { m = int((NR + 1) / 2); print (NR % 2) ? v[m] : (v[m] + v[m + 1]) / 2 }'; }

if command -v hyperfine > /dev/null; then
  hyperfine --warmup 2 --runs "$runs" --style basic --export-csv "$work/times.csv" \
    -n "tandelo-calc compare: rc + chi-square + p + s as CSV" "$tandelo_cmd > /dev/null" \
    -n "R psych factor.congruence: rc only" "$r_cmd > /dev/null"
  # command,mean,stddev,median,user,system,min,max
  tandelo_median=$(awk -F, 'NR == 2 { print $4 }' "$work/times.csv")
  r_median=$(awk -F, 'NR == 3 { print $4 }' "$work/times.csv")
else
  time_runs() {
    for _ in $(seq 1 "$runs"); do
      start=$(date +%s%N); eval "$1" > /dev/null; end=$(date +%s%N)
      echo "$(( end - start ))" | awk '{ print $1 / 1e9 }'
    done | median_of
  }
  tandelo_median=$(time_runs "$tandelo_cmd")
  r_median=$(time_runs "$r_cmd")
fi

awk -v t="$tandelo_median" -v r="$r_median" 'BEGIN {
  printf "median tandelo-calc compare: %.3f s\nmedian R factor.congruence: %.3f s\n", t, r
  printf "R takes %.2f times as long as tandelo-calc\n", r / t
}'
