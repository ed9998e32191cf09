#!/usr/bin/env bash
# Times `tandelo-calc compare` on two 99 × 500 loading matrices (all three indices for all
# 250,000 pairs, the matching) against R's psych package computing the coefficient of
# congruence alone (factor.congruence) on the same files:
#   - whole commands (hyperfine): start, read both files, compute, write; tandelo-calc with
#     the text report and with the CSV report (31 MB), R with Rscript;
#   - psych in process: R's system.time around factor.congruence alone, the files already
#     read and R already running, taken turn about with the whole tandelo-calc command (text
#     report) so that both meet the same load; wall and processor times, medians.
#
#   bench/compare_vs_r.sh [runs] [baseline-commit]
#
# runs: timed runs of each (default 10, after 2 warm-up runs). baseline-commit: also build
# tandelo-calc as it was at that commit and time its two reports in the same run.
# Installs r-cran-psych when missing; builds in Release into build-compare-bench/, a folder
# of its own (build-bench stays for the Google Benchmark targets).
set -euo pipefail
cd "$(dirname "$0")/.."

runs="${1:-10}"
baseline="${2:-}"
build="build-compare-bench"
work="$build/data"
mkdir -p "$work"

scripts/setup.sh r-cran-psych hyperfine

bench/release_build.sh . "$build/tandelo" tandelo-calc
calc="$build/tandelo/cli/tandelo-calc"
if [ -n "$baseline" ]; then
  rm -rf "$build/baseline-source" && mkdir -p "$build/baseline-source"
  git archive "$baseline" | tar -x -C "$build/baseline-source"
  bench/release_build.sh "$build/baseline-source" "$build/baseline" tandelo-calc
fi

# Two solutions of 500 factors over 99 variables, random loadings with a fixed seed, in the
# layout R's write.csv gives (quoted names, a first column of variable names).
Rscript --vanilla - "$work" <<'R'
work <- commandArgs(trailingOnly = TRUE)[1]
set.seed(20061)
make <- function() {
  matrix(round(runif(99 * 500, -0.9, 0.9), 3), nrow = 99,
         dimnames = list(paste0("v", 1:99), paste0("F", 1:500)))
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

cat > "$work/in_process.R" <<'R'
suppressPackageStartupMessages(library(psych))
args <- commandArgs(trailingOnly = TRUE)
a <- as.matrix(read.csv(args[1], row.names = 1))
b <- as.matrix(read.csv(args[2], row.names = 1))
invisible(factor.congruence(a, b, digits = 16))  # warm-up
times <- replicate(3, system.time(factor.congruence(a, b, digits = 16)))
cpu <- times["user.self", ] + times["sys.self", ]
cat(median(times["elapsed", ]), median(cpu), "\n")
R

options="$work/a.csv $work/b.csv --subjects1 300 --subjects2 300 --salience .30"
commands=(
  -n "tandelo-calc compare: text report" "$calc compare $options > /dev/null"
  -n "tandelo-calc compare: CSV report" "$calc compare $options --format csv > /dev/null"
  -n "Rscript psych factor.congruence (rc only)" "Rscript --vanilla $work/congruence.R $work/a.csv $work/b.csv"
)
if [ -n "$baseline" ]; then
  old="$build/baseline/cli/tandelo-calc"
  commands+=(
    -n "tandelo-calc at $baseline: text report" "$old compare $options > /dev/null"
    -n "tandelo-calc at $baseline: CSV report" "$old compare $options --format csv > /dev/null"
  )
fi

# Every command must run cleanly before it is timed.
for ((i = 2; i < ${#commands[@]}; i += 3)); do bash -c "${commands[i]}" > /dev/null 2>&1; done
"$calc" compare $options --format csv | wc -c | awk '{ printf "CSV report: %.1f MB\n", $1 / 1e6 }'

hyperfine --warmup 2 --runs "$runs" --style basic --export-csv "$work/times.csv" "${commands[@]}"

# psych in process against tandelo-calc with the text report, taken turn about, so that on a
# shared machine both meet the same load: wall time and processor time (user + system). As
# R times three computations after a warm-up, so tandelo-calc runs once untimed, then three
# times; each turn keeps the median of its three.
median() { sort -g | awk '{ v[NR] = $1 } END { m = int((NR + 1) / 2); print (NR % 2) ? v[m] : (v[m] + v[m + 1]) / 2 }'; }
: > "$work/turns.txt"
for _ in $(seq 1 "$runs"); do
  "$calc" compare $options > /dev/null 2>&1
  three=$(for _ in 1 2 3; do { TIMEFORMAT='%R %U %S'; time "$calc" compare $options > /dev/null 2>&1; } 2>&1; done)
  wall=$(awk '{ print $1 }' <<< "$three" | median)
  cpu=$(awk '{ print $2 + $3 }' <<< "$three" | median)
  psych=$(Rscript --vanilla "$work/in_process.R" "$work/a.csv" "$work/b.csv")
  echo "$wall $cpu $psych" >> "$work/turns.txt"
done

tandelo_wall=$(awk '{ print $1 }' "$work/turns.txt" | median)
tandelo_cpu=$(awk '{ print $2 }' "$work/turns.txt" | median)
psych_wall=$(awk '{ print $3 }' "$work/turns.txt" | median)
psych_cpu=$(awk '{ print $4 }' "$work/turns.txt" | median)

# times.csv: command,mean,stddev,median,user,system,min,max; a row per command in order.
awk -F, -v baseline="$baseline" -v tw="$tandelo_wall" -v tc="$tandelo_cpu" -v pw="$psych_wall" -v pc="$psych_cpu" '
  NR > 1 { name[NR - 1] = $1; median[NR - 1] = $4 }
  END {
    print ""
    print "Whole commands (hyperfine medians):"
    for (i = 1; i < NR; ++i) printf "  %-48s %7.1f ms\n", name[i], median[i] * 1000
    printf "  Rscript whole command / tandelo-calc text report: %.2f\n", median[3] / median[1]
    if (baseline != "") {
      printf "  text report, %s / now: %.2f\n", baseline, median[4] / median[1]
      printf "  CSV report, %s / now: %.2f (goal: at least 2)\n", baseline, median[5] / median[2]
    }
    print "Taken turn about (medians), psych in process against the whole tandelo-calc command:"
    printf "  tandelo-calc compare, text report:  wall %7.1f ms, processor %7.1f ms\n", tw * 1000, tc * 1000
    printf "  psych factor.congruence in process: wall %7.1f ms, processor %7.1f ms\n", pw * 1000, pc * 1000
    printf "  psych / tandelo-calc: wall %.2f, processor %.2f (goal: at least 1)\n", pw / tw, pc / tc
  }' "$work/times.csv"
