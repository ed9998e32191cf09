#!/usr/bin/env bash
# Times many groups against one target with the chance test after rotation: 40 groups of 30
# variables × 5 factors (simple structure, each group with noise of its own, turned and
# mirrored at random), every group rotated toward the first, 1000 random row orders a group,
# each rotated toward it again, and the rc of every factor and the whole congruence counted:
#   - tandelo-calc groups --target g01 --permutations 1000 --format csv, the whole command, on
#     1 and on 2 threads (hyperfine);
#   - the same job in R: psych's Procrustes and factor.congruence in a loop, in a running R
#     (system.time around the loop alone, the files already read), taken turn about with the
#     whole tandelo-calc command on 2 threads so that both meet the same load; wall and
#     processor times, medians;
# and sets the observed figures (the rc of each group and factor, each whole congruence) of
# the two beside each other: their largest difference.
#
#   bench/groups_vs_r.sh [runs]
#
# runs: timed runs of each (default 5). Installs r-cran-psych and hyperfine when missing;
# builds into build-bench/.
set -euo pipefail
cd "$(dirname "$0")/.."

runs="${1:-5}"
work="build-bench/groups-vs-r"
mkdir -p "$work"

scripts/setup.sh r-cran-psych hyperfine
bench/release_build.sh . build-bench tandelo-calc -DTANDELO_BUILD_BENCH=ON
calc="build-bench/cli/tandelo-calc"

Rscript --vanilla - "$work" <<'R'
work <- commandArgs(trailingOnly = TRUE)[1]
set.seed(1996)
n <- 30
k <- 5
common <- matrix(runif(n * k, -0.15, 0.15), n, k)
for (f in 1:k) common[(6 * f - 5):(6 * f), f] <- runif(6, 0.5, 0.8)
for (g in 1:40) {
  turn <- qr.Q(qr(matrix(rnorm(k * k), k, k)))
  loadings <- (common + matrix(rnorm(n * k, 0, 0.08), n, k)) %*% turn
  cells <- matrix(sprintf("%.17g", loadings), n)
  lines <- c(paste(c("", paste0("F", 1:k)), collapse = ","),
             apply(cbind(sprintf("v%02d", 1:n), cells), 1, paste, collapse = ","))
  writeLines(lines, file.path(work, sprintf("g%02d.csv", g)))
}
R

cat > "$work/in_process.R" <<'R'
suppressPackageStartupMessages(library(psych))
args <- commandArgs(trailingOnly = TRUE)
work <- args[1]
permutations <- as.integer(args[2])
files <- sprintf("g%02d.csv", 1:40)
groups <- lapply(files, function(f) as.matrix(read.csv(file.path(work, f), row.names = 1)))
target <- groups[[1]]
figures <- function(group) {
  rotated <- Procrustes(group, target)$loadings
  c(diag(factor.congruence(target, rotated, digits = 16)),
    factor.congruence(matrix(target), matrix(rotated), digits = 16))
}
job <- function() {
  lapply(groups, function(group) {
    observed <- figures(group)
    reached <- rowSums(replicate(permutations, figures(group[sample(nrow(group)), ]) >= observed - 1e-12))
    list(observed = observed, p = (reached + 1) / (permutations + 1))
  })
}
set.seed(1)
times <- system.time(result <- job())
observed <- do.call(rbind, lapply(result, function(x) x$observed))
write.csv(observed, file.path(work, "r_observed.csv"), row.names = FALSE)
cat(times["elapsed"], times["user.self"] + times["sys.self"], "\n")
R

groups_command() { echo "$calc groups $work/g??.csv --target g01 --permutations 1000 --format csv --threads $1"; }
$(groups_command 2) > "$work/ours.csv"

hyperfine --warmup 1 --runs "$runs" --style basic --export-csv "$work/times.csv" \
  -n "tandelo-calc groups on 1 thread" "$(groups_command 1) > /dev/null" \
  -n "tandelo-calc groups on 2 threads" "$(groups_command 2) > /dev/null"

median() { sort -g | awk '{ v[NR] = $1 } END { m = int((NR + 1) / 2); print (NR % 2) ? v[m] : (v[m] + v[m + 1]) / 2 }'; }
: > "$work/turns.txt"
for _ in $(seq 1 "$runs"); do
  ours=$({ TIMEFORMAT='%R %U %S'; time $(groups_command 2) > /dev/null 2>&1; } 2>&1)
  theirs=$(Rscript --vanilla "$work/in_process.R" "$work" 1000)
  echo "$ours $theirs" >> "$work/turns.txt"
done

Rscript --vanilla - "$work" <<'R'
work <- commandArgs(trailingOnly = TRUE)[1]
ours <- read.csv(file.path(work, "ours.csv"))
theirs <- as.matrix(read.csv(file.path(work, "r_observed.csv")))
rc <- matrix(ours$rc, ncol = 5, byrow = TRUE)
whole <- ours$whole_congruence[seq(1, nrow(ours), by = 5)]
cat(sprintf("largest difference from psych %s: rc %.3g, whole congruence %.3g\n",
            as.character(packageVersion("psych")), max(abs(rc - theirs[, 1:5])), max(abs(whole - theirs[, 6]))))
R

awk '{ print $1 }' "$work/turns.txt" | median > "$work/ours_wall"
awk '{ print $2 + $3 }' "$work/turns.txt" | median > "$work/ours_cpu"
awk '{ print $4 }' "$work/turns.txt" | median > "$work/r_wall"
awk '{ print $5 }' "$work/turns.txt" | median > "$work/r_cpu"
awk -F, -v tw="$(cat "$work/ours_wall")" -v tc="$(cat "$work/ours_cpu")" -v rw="$(cat "$work/r_wall")" \
    -v rc="$(cat "$work/r_cpu")" '
  NR > 1 { name[NR - 1] = $1; median[NR - 1] = $4 }
  END {
    print ""
    print "Whole commands (hyperfine medians):"
    for (i = 1; i < NR; ++i) printf "  %-34s %7.1f ms\n", name[i], median[i] * 1000
    printf "  1 thread / 2 threads: %.2f\n", median[1] / median[2]
    print "Taken turn about (medians), the R loop in a running R against the whole tandelo-calc command:"
    printf "  tandelo-calc groups, 2 threads: wall %7.1f ms, processor %7.1f ms\n", tw * 1000, tc * 1000
    printf "  psych loop in R:                wall %7.1f ms, processor %7.1f ms\n", rw * 1000, rc * 1000
    printf "  R / tandelo-calc: wall %.1f, processor %.1f (goal: at least 10)\n", rw / tw, rc / tc
  }' "$work/times.csv"
