#!/usr/bin/env bash
# Times the factor analysis of raw data: psych's bfi (the 2,436 cases that answered all 25
# items) split by gender, five factors, minres and oblimin, every factor rotation from the
# extracted factors and 30 random starts:
#   - tandelo-calc efa, the whole command (reading the CSV, both groups, the JSON report), on
#     1 and on 2 threads (hyperfine);
#   - psych's fa on the same two groups in a running R (system.time around the two calls
#     alone, the data already read), taken turn about with the whole tandelo-calc command so
#     that both meet the same load; medians;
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
bench/release_build.sh . build-bench tandelo-calc -DTANDELO_BUILD_BENCH=ON
calc="build-bench/cli/tandelo-calc"

cat > "$work/in_process.R" <<'R'
suppressPackageStartupMessages({ library(psych); library(GPArotation) })
args <- commandArgs(trailingOnly = TRUE)
bfi <- read.csv(args[1])
groups <- split(bfi[, 1:25], bfi$gender)
times <- system.time(fits <- lapply(groups, function(g) fa(g, 5, fm = "minres", rotate = "oblimin", warnings = FALSE)))
if (length(args) > 1) {
  for (g in names(fits)) write.csv(unclass(fits[[g]]$loadings), file.path(args[2], paste0("r_", g, ".csv")))
}
cat(times["elapsed"], times["user.self"] + times["sys.self"], "\n")
R

efa_command() { echo "$calc efa $data --variables A1-O5 --group-by gender --factors 5 --format json --threads $1"; }
$(efa_command 2) > "$work/ours.json"
Rscript --vanilla "$work/in_process.R" "$data" "$work" > /dev/null

hyperfine --warmup 2 --runs "$runs" --style basic --export-csv "$work/times.csv" \
  -n "tandelo-calc efa on 1 thread" "$(efa_command 1) > /dev/null" \
  -n "tandelo-calc efa on 2 threads" "$(efa_command 2) > /dev/null" \
  -n "tandelo-calc parallel, 100 simulations, 2 threads" \
  "$calc parallel $data --variables A1-O5 --simulations 100 --threads 2 > /dev/null"

median() { sort -g | awk '{ v[NR] = $1 } END { m = int((NR + 1) / 2); print (NR % 2) ? v[m] : (v[m] + v[m + 1]) / 2 }'; }
: > "$work/turns.txt"
for _ in $(seq 1 "$runs"); do
  ours=$({ TIMEFORMAT='%R'; time $(efa_command 2) > /dev/null 2>&1; } 2>&1)
  theirs=$(Rscript --vanilla "$work/in_process.R" "$data")
  echo "$ours $theirs" >> "$work/turns.txt"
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

awk '{ print $1 }' "$work/turns.txt" | median > "$work/ours_wall"
awk '{ print $2 }' "$work/turns.txt" | median > "$work/r_wall"
awk -F, -v tw="$(cat "$work/ours_wall")" -v rw="$(cat "$work/r_wall")" '
  NR > 1 { name[NR - 1] = $1; median[NR - 1] = $4 }
  END {
    print ""
    print "Whole commands (hyperfine medians):"
    for (i = 1; i < NR; ++i) printf "  %-50s %7.1f ms\n", name[i], median[i] * 1000
    print "Taken turn about (medians): psych fa of both groups in a running R against the whole command:"
    printf "  tandelo-calc efa, 2 threads: %7.1f ms\n", tw * 1000
    printf "  psych fa in R:               %7.1f ms\n", rw * 1000
    printf "  R / tandelo-calc: %.1f (goal: at least 10)\n", rw / tw
  }' "$work/times.csv"
