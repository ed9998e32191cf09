#!/usr/bin/env bash
# Times the factor analysis of raw data: psych's bfi (the 2,436 cases that answered all 25
# items) split by gender, five factors, minres and oblimin:
#   - tandelo-calc efa, the whole command (reading the CSV, both groups, the JSON report),
#     rotating from the extracted factors and 30 random starts on 1 and on 2 threads, and from
#     the extracted factors alone (--starts 0) (hyperfine);
#   - like with like, in a running process: psych's fa on the two groups in R (system.time
#     around the two calls alone, the data already read), from one start (psych's default) and
#     from 31 (n.rotations = 31), against the same work in-process (the benchmark
#     BM_FactorBfiByGender: --starts 0, and 30 random starts after the extracted factors), taken
#     turn about so that both meet the same load; medians;
#   - tandelo-calc parallel with 100 simulations on 2 threads;
# and sets the loadings of the two beside each other: their largest difference.
#
#   bench/efa_vs_r.sh [runs]
#
# runs: timed runs of each (default 10). Installs r-cran-psych, r-cran-gparotation and
# hyperfine when missing; builds into build-bench/.
set -euo pipefail
cd "$(dirname "$0")/.."

runs="${1:-10}"
work="build-bench/efa-vs-r"
mkdir -p "$work"
data="tests/factoring/data/bfi_complete.csv"

scripts/setup.sh r-cran-psych r-cran-gparotation hyperfine
bench/release_build.sh . build-bench tandelo-calc tandelo_extraction_bench -DTANDELO_BUILD_BENCH=ON
calc="build-bench/cli/tandelo-calc"

cat > "$work/in_process.R" <<'R'
suppressPackageStartupMessages({ library(psych); library(GPArotation) })
args <- commandArgs(trailingOnly = TRUE)
bfi <- read.csv(args[1])
groups <- split(bfi[, 1:25], bfi$gender)
rotations <- as.integer(args[2])
# A running R: psych's and GPArotation's functions loaded and compiled by a first call.
invisible(fa(groups[[1]], 5, fm = "minres", rotate = "oblimin", n.rotations = rotations, warnings = FALSE))
times <- system.time(fits <- lapply(groups, function(g)
  fa(g, 5, fm = "minres", rotate = "oblimin", n.rotations = rotations, warnings = FALSE)))
if (length(args) > 2) {
  for (g in names(fits)) write.csv(unclass(fits[[g]]$loadings), file.path(args[3], paste0("r_", g, ".csv")))
}
cat(times["elapsed"], times["user.self"] + times["sys.self"], "\n")
R

efa_command() { echo "$calc efa $data --variables A1-O5 --group-by gender --factors 5 --format json --threads $1"; }
$(efa_command 2) > "$work/ours.json"
Rscript --vanilla "$work/in_process.R" "$data" 1 "$work" > /dev/null

hyperfine --warmup 2 --runs "$runs" --style basic --export-csv "$work/times.csv" \
  -n "tandelo-calc efa on 1 thread" "$(efa_command 1) > /dev/null" \
  -n "tandelo-calc efa on 2 threads" "$(efa_command 2) > /dev/null" \
  -n "tandelo-calc efa --starts 0" "$(efa_command 1) --starts 0 > /dev/null" \
  -n "tandelo-calc parallel with 100 simulations on 2 threads" \
  "$calc parallel $data --variables A1-O5 --simulations 100 --threads 2 > /dev/null"

median() { sort -g | awk '{ v[NR] = $1 } END { m = int((NR + 1) / 2); print (NR % 2) ? v[m] : (v[m] + v[m + 1]) / 2 }'; }
: > "$work/turns.txt"
# In-process medians of the benchmark (ms): starts 0 on 1 thread, 30 starts on 1 and 2 threads.
in_process() {
  build-bench/bench/tandelo_extraction_bench --benchmark_filter=BM_FactorBfiByGender --benchmark_repetitions=3 \
    --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
    awk -F, '/_median/ { printf "%s ", $3 } END { print "" }'
}
for _ in $(seq 1 "$runs"); do
  ours=$(in_process)
  one=$(Rscript --vanilla "$work/in_process.R" "$data" 1 | awk '{ print $1 * 1000 }')
  many=$(Rscript --vanilla "$work/in_process.R" "$data" 31 | awk '{ print $1 * 1000 }')
  echo "$ours $one $many" >> "$work/turns.txt"
done

python3 - "$work" <<'PY'
import csv, json, sys
work = sys.argv[1]
ours = json.load(open(f"{work}/ours.json"))
largest = 0.0
for group in ours["groups"]:
    rows = list(csv.reader(open(f"{work}/r_{group['label']}.csv")))[1:]
    theirs = [[float(x) for x in row[1:]] for row in rows]
    for mine, r in zip(group["loadings"], theirs):
        largest = max(largest, max(abs(a - b) for a, b in zip(mine, r)))
print(f"largest difference of the loadings from psych's fa (its optimiser stops early): {largest:.3g}")
PY

column() { awk -v c="$1" '{ print $c }' "$work/turns.txt" | median; }
ours_one=$(column 1); ours_many_1=$(column 2); ours_many_2=$(column 3); r_one=$(column 4); r_many=$(column 5)
awk -F, 'NR > 1 { printf "  %-50s %7.1f ms\n", $1, $4 * 1000 }' "$work/times.csv" |
  { echo; echo "Whole commands (hyperfine medians):"; cat; }
awk -v o1="$ours_one" -v m1="$ours_many_1" -v m2="$ours_many_2" -v r1="$r_one" -v rm="$r_many" 'BEGIN {
  print "In a running process, taken turn about (medians, ms):"
  printf "  one start:  tandelo %7.2f (1 thread)   psych fa %7.1f   R / tandelo %5.1f\n", o1, r1, r1 / o1
  printf "  31 starts:  tandelo %7.2f (1 thread)   psych fa %7.1f   R / tandelo %5.1f\n", m1, rm, rm / m1
  printf "              tandelo %7.2f (2 threads)                     R / tandelo %5.1f\n", m2, rm / m2
  print "  goal: at least 10"
}'
