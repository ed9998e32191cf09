#!/usr/bin/env bash
# Sets the Procrustes rotation and its agreement figures beside R's psych package on one data
# set of 12 variables × 3 factors: B is the target A turned and mirrored by a random orthogonal
# matrix, with noise, to three decimals. R rotates with Procrustes(B, A); the congruences come
# from factor.congruence (the whole solution as one column of all loadings); the root mean
# square difference from its definition. Ours come twice: from the library directly, and from
# tandelo-calc compare --rotate procrustes (its CSV report and its --rotated-out file, B's
# rows given in another order). Prints the largest difference of each figure.
#
#   bench/procrustes_vs_r.sh
#
# Installs r-cran-psych when missing; builds into build-bench/.
set -euo pipefail
cd "$(dirname "$0")/.."

work="build-bench/procrustes-vs-r"
mkdir -p "$work"

scripts/setup.sh r-cran-psych

bench/release_build.sh . build-bench tandelo_procrustes_figures tandelo-calc -DTANDELO_BUILD_BENCH=ON

Rscript --vanilla - "$work" "build-bench/bench/tandelo_procrustes_figures" "build-bench/cli/tandelo-calc" <<'R'
suppressPackageStartupMessages(library(psych))
args <- commandArgs(trailingOnly = TRUE)
work <- args[1]
figures <- args[2]
calc <- args[3]

set.seed(1966)
n <- 12
k <- 3
# Simple structure: four variables a factor, small cross-loadings.
A <- matrix(runif(n * k, -0.15, 0.15), n, k)
for (f in 1:k) A[(4 * f - 3):(4 * f), f] <- runif(4, 0.5, 0.8)
A <- round(A, 3)
Q <- qr.Q(qr(matrix(rnorm(k * k), k, k)))
if (det(Q) > 0) Q[, 1] <- -Q[, 1]  # a mirror as well as a turn
B <- round(A %*% Q + matrix(rnorm(n * k, 0, 0.05), n, k), 3)
cat(sprintf("det of the turn applied to A: %+.0f\n", det(Q)))

input <- file.path(work, "input.txt")
writeLines(c(paste(n, k), apply(A, 1, paste, collapse = " "), apply(B, 1, paste, collapse = " ")), input)
ours <- suppressWarnings(as.numeric(system2(figures, stdin = input, stdout = TRUE)))

p <- Procrustes(B, A)
R <- p$loadings
theirs <- c(
  as.vector(p$rotation),
  as.vector(R),
  diag(factor.congruence(A, R, digits = 16)),
  diag(factor.congruence(t(A), t(R), digits = 16)),
  factor.congruence(matrix(A), matrix(R), digits = 16),
  sqrt(mean((A - R)^2)))

sections <- c(rep("rotation T", k * k), rep("rotated loadings", n * k), rep("rc of each factor", k),
              rep("congruence of each variable", n), "whole congruence", "root mean square difference")
stopifnot(length(ours) == length(theirs))
cat(sprintf("whole congruence %.6f, root mean square difference %.6f\n",
            theirs[length(theirs) - 1], theirs[length(theirs)]))
cat(sprintf("rc of each factor: %s\n", paste(sprintf("%.6f", diag(factor.congruence(A, R, digits = 16))), collapse = " ")))
cat("largest difference from psych", as.character(packageVersion("psych")), "\n")
for (s in unique(sections)) {
  cat(sprintf("  %-28s %.3g\n", s, max(abs(ours[sections == s] - theirs[sections == s]))))
}
cat(sprintf("  %-28s %.3g\n", "all figures", max(abs(ours - theirs))))

# The same through the command line: named rows, B's in reverse order.
names <- sprintf("v%02d", 1:n)
dimnames(A) <- list(names, c("F1", "F2", "F3"))
dimnames(B) <- list(names, c("G1", "G2", "G3"))
fileA <- file.path(work, "a.csv")
fileB <- file.path(work, "b.csv")
rotatedOut <- file.path(work, "b-rotated.csv")
write.csv(A, fileA)
write.csv(B[n:1, ], fileB)
report <- read.csv(text = system2(calc, c("compare", fileA, fileB, "--rotate", "procrustes", "--format", "csv",
                                          "--rotated-out", rotatedOut), stdout = TRUE, stderr = FALSE))
rotated <- as.matrix(read.csv(rotatedOut, row.names = 1))
stopifnot(identical(rownames(rotated), names[n:1]))
cli <- c(as.vector(rotated[names, ]),
         report$rc[report$table == "matched"],
         report$rc[report$table == "variable"],
         report$rc[report$table == "solution"],
         report$rmsr[report$table == "solution"])
psych <- c(as.vector(R), diag(factor.congruence(A, R, digits = 16)), diag(factor.congruence(t(A), t(R), digits = 16)),
           factor.congruence(matrix(A), matrix(R), digits = 16), sqrt(mean((A - R)^2)))
stopifnot(length(cli) == length(psych))
cat(sprintf("  %-28s %.3g\n", "tandelo-calc, all figures", max(abs(cli - psych))))
R
