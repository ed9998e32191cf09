# Makes the reference figures of the oblique rotation toward a target from R's psych and
# GPArotation packages (Debian: r-cran-psych, r-cran-gparotation). Run by hand from this
# folder when the figures are to be made again; the tests only read the files it writes.
#
#   Rscript --vanilla make_references.R
#
# Two pairs of real oblique solutions of the same variables in two samples:
#   bfi:       psych's 25 personality items, men and women apart, five minres factors,
#              oblimin for the men (A) and promax for the women (B);
#   bechtoldt: psych's two samples of 17 ability tests (Bechtoldt.1, Bechtoldt.2), four
#              minres factors, oblimin (A) and geomin (B).
# For each pair, B's factors are first put in the order of A's by the one-to-one matching
# with the largest sum of |rc| (every order tried), reflected where rc is negative, Phi
# with them; B0 = B times the lower Cholesky factor of its Phi; then GPArotation rotates B0
# toward A with the target criterion from the identity, once toward the whole of A
# (targetQ) and once toward A with its loadings of .30 or more in size unspecified
# (targetQ with NA cells, checked against pstQ with weights 0 there).
suppressPackageStartupMessages({
  library(psych)
  library(GPArotation)
})

digits17 <- function(x) sprintf("%.17g", x)

write_matrix <- function(m, file, rows = rownames(m)) {
  cells <- ifelse(is.na(m), "NA", digits17(m))
  lines <- c(paste(c("", colnames(m)), collapse = ","),
             apply(cbind(rows, matrix(cells, nrow(m))), 1, paste, collapse = ","))
  writeLines(lines, file)
}

permutations <- function(k) {
  if (k == 1) return(matrix(1, 1, 1))
  smaller <- permutations(k - 1)
  do.call(rbind, lapply(1:k, function(first) cbind(first, matrix((1:k)[-first][smaller], ncol = k - 1))))
}

congruence <- function(x, y) crossprod(x, y) / sqrt(outer(colSums(x^2), colSums(y^2)))

aligned_to <- function(A, B, PhiB) {
  rc <- congruence(A, B)
  orders <- permutations(ncol(A))
  sums <- apply(orders, 1, function(o) sum(abs(rc[cbind(1:ncol(A), o)])))
  o <- orders[which.max(sums), ]
  signs <- sign(rc[cbind(1:ncol(A), o)])
  D <- diag(signs)
  list(B = B[, o] %*% D, Phi = D %*% PhiB[o, o] %*% D, names = colnames(B)[o], reflected = signs < 0)
}

reference <- function(name, A, PhiA, B, PhiB) {
  write_matrix(A, paste0(name, "_a.csv"))
  write_matrix(PhiA, paste0(name, "_a_phi.csv"))
  write_matrix(B, paste0(name, "_b.csv"))
  write_matrix(PhiB, paste0(name, "_b_phi.csv"))

  aligned <- aligned_to(A, B, PhiB)
  B0 <- aligned$B %*% t(chol(aligned$Phi))
  full <- targetQ(B0, Target = A)

  partial_target <- A
  partial_target[abs(A) >= 0.30] <- NA
  write_matrix(partial_target, paste0(name, "_a_partial.csv"))
  partial <- targetQ(B0, Target = partial_target)
  weights <- ifelse(is.na(partial_target), 0, 1)
  check <- pstQ(B0, W = weights, Target = ifelse(is.na(partial_target), 0, A))
  stopifnot(max(abs(check$loadings - partial$loadings)) < 1e-12)

  for (result in list(list(full, "full"), list(partial, "partial"))) {
    r <- result[[1]]
    stopifnot(r$convergence)
    loadings <- unclass(r$loadings)
    colnames(loadings) <- aligned$names
    rownames(loadings) <- rownames(A)
    phi <- r$Phi
    dimnames(phi) <- list(aligned$names, aligned$names)
    write_matrix(loadings, paste0(name, "_rotated_", result[[2]], ".csv"))
    write_matrix(phi, paste0(name, "_rotated_", result[[2]], "_phi.csv"))
    last <- r$Table[nrow(r$Table), ]
    writeLines(c(paste("iterations", nrow(r$Table) - 1), paste("criterion", digits17(last[2])),
                 paste("order", paste(aligned$names, collapse = " ")),
                 paste("reflected", paste(aligned$names[aligned$reflected], collapse = " "))),
               paste0(name, "_rotated_", result[[2]], ".txt"))
  }
}

pattern <- function(fit) {
  m <- unclass(fit$loadings)
  attr(m, "dimnames") <- dimnames(fit$loadings)
  m
}

items <- bfi[, 1:25]
men <- fa(items[bfi$gender == 1, ], nfactors = 5, rotate = "oblimin", fm = "minres")
women <- fa(items[bfi$gender == 2, ], nfactors = 5, rotate = "promax", fm = "minres")
reference("bfi", pattern(men), men$Phi, pattern(women), women$Phi)

first <- fa(Bechtoldt.1, nfactors = 4, n.obs = 212, rotate = "oblimin", fm = "minres")
second <- fa(Bechtoldt.2, nfactors = 4, n.obs = 213, rotate = "geominQ", fm = "minres")
reference("bechtoldt", pattern(first), first$Phi, pattern(second), second$Phi)

cat(sprintf("GPArotation %s, psych %s\n", packageVersion("GPArotation"), packageVersion("psych")))
