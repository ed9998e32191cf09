#!/usr/bin/env bash
# Times the bootstrap of the congruence: psych's bfi (the 2,436 cases that answered all 25
# items) by gender, five factors by minres and oblimin, each group's 1,000 replicates rotated
# obliquely toward the other group's solution (the oblique target rotation) and compared:
#   - tandelo-calc compare --data ... --rotate oblique-target --bootstrap 1000, the whole
#     command (reading the CSV, factoring both groups, 2,000 replicates, the JSON report), on
#     1 and on 2 threads (hyperfine);
#   - the same loop in a running R (system.time around the loop alone, the data already read,
#     psych's and GPArotation's functions warmed by a first call): per replicate, the group's
#     rows drawn with replacement, psych's fa (minres, oblimin), its factors matched to the
#     target's and reflected, GPArotation's targetQ of its orthogonal equivalent toward the
#     target's pattern, and psych's factor.congruence. R runs fewer replicates (R_REPLICATES of
#     each group) and its time is scaled to 1,000 of each: the loop's replicates all cost
#     alike. The two are taken turn about, so that both meet the same load; medians.
# Run it pinned to two cores, as the figures are quoted:
#
#   taskset -c 2,3 bench/bootstrap_vs_r.sh [runs] [r-replicates]
#
# runs: timed runs of each (default 5); r-replicates: R's replicates of each group (default
# 25). Installs r-cran-psych, r-cran-gparotation and hyperfine when missing; builds into
# build-bench/.
set -euo pipefail
cd "$(dirname "$0")/.."

runs="${1:-5}"
r_replicates="${2:-25}"
work="build-bench/bootstrap-vs-r"
mkdir -p "$work"
data="tests/factoring/data/bfi_complete.csv"

scripts/setup.sh r-cran-psych r-cran-gparotation hyperfine
bench/release_build.sh . build-bench tandelo-calc tandelo_bootstrap_bench -DTANDELO_BUILD_BENCH=ON
calc="build-bench/cli/tandelo-calc"

cat > "$work/in_process.R" <<'R'
suppressPackageStartupMessages({ library(psych); library(GPArotation) })
args <- commandArgs(trailingOnly = TRUE)
bfi <- read.csv(args[1])
replicates <- as.integer(args[2])
groups <- split(bfi[, 1:25], bfi$gender)
solution <- function(x) {
  fit <- fa(x, 5, fm = "minres", rotate = "oblimin", warnings = FALSE)
  list(loadings = unclass(fit$loadings), Phi = fit$Phi)
}
orders <- as.matrix(expand.grid(rep(list(1:5), 5)))
orders <- orders[apply(orders, 1, function(o) length(unique(o)) == 5), ]
# B's factors in the order of the target's (the largest sum of |rc|), reflected where rc < 0,
# its orthogonal equivalent rotated obliquely toward the target, and the congruences.
toward <- function(target, b) {
  rc <- factor.congruence(target$loadings, b$loadings, digits = 17)
  o <- orders[which.max(apply(orders, 1, function(o) sum(abs(rc[cbind(1:5, o)])))), ]
  D <- diag(sign(rc[cbind(1:5, o)]))
  B0 <- b$loadings[, o] %*% D %*% t(chol(D %*% b$Phi[o, o] %*% D))
  rotated <- unclass(targetQ(B0, Target = target$loadings)$loadings)
  diag(factor.congruence(target$loadings, rotated, digits = 17))
}
full <- lapply(groups, solution)
loop <- function(count) {
  for (g in 1:2) {
    x <- groups[[g]]
    for (r in seq_len(count)) toward(full[[3 - g]], solution(x[sample.int(nrow(x), replace = TRUE), ]))
  }
}
set.seed(1)
loop(1)  # a running R: the functions loaded and compiled by a first pass
times <- system.time(loop(replicates))
cat(times["elapsed"], times["user.self"] + times["sys.self"], "\n")
R

bootstrap_command() {
  echo "$calc compare --data $data --variables A1-O5 --group-by gender --groups 1,2 --factors 5" \
       "--rotate oblique-target --bootstrap 1000 --format json --threads $1"
}
$(bootstrap_command 2) > "$work/ours.json"

median() { sort -g | awk '{ v[NR] = $1 } END { m = int((NR + 1) / 2); print (NR % 2) ? v[m] : (v[m] + v[m + 1]) / 2 }'; }
: > "$work/turns.txt"
for _ in $(seq 1 "$runs"); do
  hyperfine --runs 1 --style none --export-csv "$work/turn.csv" \
    -n "on 1 thread" "$(bootstrap_command 1) > /dev/null" \
    -n "on 2 threads" "$(bootstrap_command 2) > /dev/null" > /dev/null
  ours=$(awk -F, 'NR > 1 { printf "%s ", $2 * 1000 }' "$work/turn.csv")
  theirs=$(Rscript --vanilla "$work/in_process.R" "$data" "$r_replicates" |
           awk -v n="$r_replicates" '{ printf "%s %s", $1 * 1000 * 1000 / n, $2 * 1000 * 1000 / n }')
  echo "$ours $theirs" >> "$work/turns.txt"
done

column() { awk -v c="$1" '{ print $c }' "$work/turns.txt" | median; }
one=$(column 1); two=$(column 2); r_wall=$(column 3); r_cpu=$(column 4)
python3 - "$work/ours.json" <<'PY'
import json, sys
bootstrap = json.load(open(sys.argv[1]))["bootstrap"]
for group in bootstrap["groups"]:
    low = ", ".join(f"{f['factor']} [{f['rc_low']:.3f}, {f['rc_high']:.3f}]" for f in group["factors"])
    print(f"group {group['group']} toward {group['target']}: {group['used']} of {group['replicates']} used; {low}")
PY
awk -v one="$one" -v two="$two" -v rw="$r_wall" -v rc="$r_cpu" -v n="$r_replicates" 'BEGIN {
  print "Medians, ms, for 1,000 replicates of each group (taken turn about):"
  printf "  tandelo-calc compare --bootstrap 1000, whole command:  %9.0f (1 thread)  %9.0f (2 threads)\n", one, two
  printf "  the same loop in a running R (%d replicates of each group, scaled): %9.0f wall, %9.0f processor\n", n, rw, rc
  printf "  R / tandelo on 2 threads: %.1f (wall)\n", rw / two
  print "  goals: at most 5000 ms on 2 threads, at least 30 times R"
}'
