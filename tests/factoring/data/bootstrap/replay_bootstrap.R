# Replays the first bootstrap replicates of a comparison through R's psych and GPArotation
# (Debian: r-base-core, r-cran-psych, r-cran-gparotation) and writes their figures, so that a
# test can set the program's replicates beside them. Run by hand from this folder when the
# figures are to be made again (a minute); the tests only read the files it writes.
#
#   Rscript --vanilla replay_bootstrap.R
#
# Reads:
#   ../bfi_complete.csv  the data (psych's bfi, complete cases).
#   gender_rows.csv      the rows each replicate drew, as tandelo-calc wrote them with
#                          tandelo-calc compare --data bfi_complete.csv --variables A1-O5 \
#                            --group-by gender --groups 1,2 --factors 5 --rotate oblique-target \
#                            --bootstrap 3 --bootstrap-rows gender_rows.csv
#                        (group, replicate, the data's row numbers in the order drawn).
# Writes:
#   gender_replicates.csv  group, replicate, figure, name, value: for each group's replicate
#                          rotated toward the other group's full-sample solution, "rc" of each
#                          of the target's factors, "whole" (the congruence of the whole
#                          solutions), "variable" (each variable's congruence) and
#                          "difference" (name VARIABLE:FACTOR, rotated minus target).
#
# Each solution, the full samples' and the replicates', is made as the program makes it:
# psych's fa(r, 5, fm = "minres", rotate = "none") with its uniquenesses polished to the
# optimum of psych's criterion, the oblimin rotation from the identity (GPArotation's) run on
# to a gradient norm below 1e-11, in psych's order and signs (all as ../make_references.R does
# it). A replicate is then rotated toward the target as compare --rotate oblique-target rotates
# B toward A: its factors matched to the target's (the largest sum of |rc| over every order)
# and reflected where rc is negative, its orthogonal equivalent (pattern times the lower
# Cholesky factor of its Phi) rotated by GPArotation's targetQ from the identity and polished,
# and compared with psych's factor.congruence.
suppressPackageStartupMessages({
  library(psych)
  library(GPArotation)
})

# Definitions only, nothing else of the scripts that made the other reference figures: the
# assignments named, and the steps that fill psych_inner with psych's own functions.
definitions <- function(file, names) {
  for (e in parse(file)) {
    assignment <- is.call(e) && identical(e[[1]], as.name("<-")) && is.name(e[[2]])
    named <- assignment && as.character(e[[2]]) %in% names
    filling <- !assignment && "psych_inner" %in% names && "psych_inner" %in% all.names(e)
    if (named || filling) eval(e, globalenv())
  }
}
definitions(file.path("..", "..", "..", "solutions", "data", "rotation", "make_references.R"),
            c("digits17", "plain", "POLISH_EPS", "POLISH_MAXIT", "ROUNDING", "rotation_by", "oblimin_rotation",
              "target_rotation", "polish", "permutations", "congruence", "aligned_to"))
definitions(file.path("..", "make_references.R"),
            c("LOWER", "NEWTON_MAXIT", "GRADIENT_TOL", "PSYCH_DISTANCE", "psych_inner", "criterion_of",
              "numeric_gradient", "numeric_jacobian", "polish_uniquenesses", "figures_from_loadings", "figures_at",
              "fa_told", "names_where", "extraction", "psych_rotated"))
not_polished <- character()

FACTORS <- 5
REPLICATES <- 3

# A group's solution from its cases: pattern and Phi in psych's order and signs.
solution_of <- function(x) {
  S <- cor(x)
  run <- extraction(S, FACTORS, "minres", nrow(x))
  A <- run$polished$loadings
  A[A == 0] <- 1e-15
  polished <- polish(oblimin_rotation(0), A, GPArotation::oblimin(A))
  stopifnot(polished$convergence)
  kept <- psych_rotated(plain(polished$loadings), polished$Phi)
  dimnames(kept$loadings) <- list(colnames(x), paste0("MR", 1:FACTORS))
  kept
}

# The solution rotated obliquely toward the target's pattern and compared with it.
figures_toward <- function(target, solution) {
  aligned <- aligned_to(target$loadings, solution$loadings, solution$Phi)
  B0 <- aligned$B %*% t(chol(aligned$Phi))
  rotation <- target_rotation(target$loadings, oblique = TRUE)
  fit <- rotation$run(B0, diag(FACTORS), 1e-5, 1000)
  polished <- polish(rotation, B0, fit)
  stopifnot(polished$convergence)
  A <- target$loadings
  B <- plain(polished$loadings)
  list(rc = diag(factor.congruence(A, B, digits = 17)),
       whole = sum(A * B) / sqrt(sum(A^2) * sum(B^2)),
       variable = rowSums(A * B) / sqrt(rowSums(A^2) * rowSums(B^2)),
       difference = B - A)
}

data <- read.csv(file.path("..", "bfi_complete.csv"))
items <- colnames(data)[1:25]
rows <- read.csv("gender_rows.csv", colClasses = c("character", "integer", "character"))
groups <- c("1", "2")
full <- lapply(groups, function(g) solution_of(data[data$gender == as.integer(g), items]))
names(full) <- groups

lines <- "group,replicate,figure,name,value"
for (g in seq_along(groups)) {
  target <- full[[3 - g]]
  for (r in 1:REPLICATES) {
    drawn <- as.integer(strsplit(rows$rows[rows$group == groups[g] & rows$replicate == r], " ")[[1]])
    figures <- figures_toward(target, solution_of(data[drawn, items]))
    add <- function(figure, names, values) {
      lines <<- c(lines, sprintf("%s,%d,%s,%s,%s", groups[g], r, figure, names, digits17(values)))
    }
    add("rc", colnames(target$loadings), figures$rc)
    add("whole", "", figures$whole)
    add("variable", items, figures$variable)
    add("difference", outer(items, colnames(target$loadings), paste, sep = ":"), figures$difference)
    cat(sprintf("group %s replicate %d: rc %s\n", groups[g], r, paste(sprintf("%.4f", figures$rc), collapse = " ")))
  }
}
writeLines(lines, "gender_replicates.csv")
if (length(not_polished)) stop("not polished: ", paste(not_polished, collapse = "; "))
cat(sprintf("%s, psych %s, GPArotation %s\n", R.version.string, packageVersion("psych"), packageVersion("GPArotation")))
