#!/usr/bin/env bash
# Times `tandelo-calc compare A B --rotate procrustes` against the same compare without the
# rotation, as whole commands (hyperfine; start, read both files, compute, write the text
# report), on three shapes of solutions:
#   - 99 variables × 500 factors: the rotation needs at least as many variables as factors,
#     so it is refused (exit status 2) right after the files are read;
#   - 500 variables × 99 factors and 99 × 99: B is A turned by a random orthogonal matrix,
#     with noise.
# Prints the medians and the ratio of each pair.
#
#   bench/rotate_vs_compare.sh [runs]
#
# runs: timed runs of each command (default 10, after 2 warm-up runs). Builds in Release into
# build-rotate-bench/, a folder of its own; installs hyperfine and r-base-core (for the data)
# when missing.
set -euo pipefail
cd "$(dirname "$0")/.."

runs="${1:-10}"
build="build-rotate-bench"
work="$build/data"
mkdir -p "$work"

scripts/setup.sh r-base-core hyperfine

bench/release_build.sh . "$build/tandelo" tandelo-calc
calc="$build/tandelo/cli/tandelo-calc"

# Loadings to three decimals in the layout R's write.csv gives; every loading of B within
# -1 to 1 (the rows of A are short enough that a turn keeps them there).
Rscript --vanilla - "$work" <<'R'
work <- commandArgs(trailingOnly = TRUE)[1]
set.seed(1966)
write_pair <- function(n, k, name, turned) {
  a <- matrix(runif(n * k, -1, 1) * 0.9 / sqrt(k), n, k)
  b <- if (turned) a %*% qr.Q(qr(matrix(rnorm(k * k), k, k))) + rnorm(n * k, 0, 0.01) else
    matrix(runif(n * k, -0.9, 0.9), n, k)
  a <- round(pmax(pmin(a, 1), -1), 3)
  b <- round(pmax(pmin(b, 1), -1), 3)
  dimnames(a) <- list(paste0("v", 1:n), paste0("F", 1:k))
  dimnames(b) <- list(paste0("v", 1:n), paste0("G", 1:k))
  write.csv(a, file.path(work, paste0(name, "-a.csv")))
  write.csv(b, file.path(work, paste0(name, "-b.csv")))
}
write_pair(99, 500, "99x500", FALSE)
write_pair(500, 99, "500x99", TRUE)
write_pair(99, 99, "99x99", TRUE)
R

printf '%-8s %14s %14s %8s\n' shape "compare (ms)" "rotated (ms)" ratio
for shape in 99x500 500x99 99x99; do
  a="$work/$shape-a.csv"
  b="$work/$shape-b.csv"
  # The refused rotation ends with status 2: hyperfine is told that this is expected.
  hyperfine --style none --warmup 2 --runs "$runs" -N -i --export-csv "$work/$shape.csv" \
    "$calc compare $a $b" "$calc compare $a $b --rotate procrustes" > "$work/$shape.log" 2>&1
  # Columns: command,mean,stddev,median,user,system,min,max (seconds).
  awk -F, -v shape="$shape" 'NR == 2 { plain = $4 } NR == 3 { rotated = $4 }
    END { printf "%-8s %14.2f %14.2f %8.2f\n", shape, plain * 1000, rotated * 1000, rotated / plain }' \
    "$work/$shape.csv"
done
