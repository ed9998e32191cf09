# Makes the printed factor correlations the readers of Phi are tested on, as R and psych
# print them (Debian: r-cran-psych, r-cran-gparotation). Run by hand from this folder when
# they are to be made again; the tests only read the files it writes.
#
#   Rscript --vanilla make_printouts.R
#
# psych's 25 personality items (bfi), five minres factors rotated by oblimin:
#   psych_fa_bfi.txt     print(f): the pattern and the "With factor correlations of" block
#   psych_fa_bfi.csv     the pattern as printed (two decimals), for the pattern's reader
#   phi_rounded.txt      print(round(f$Phi, 2))
#   phi_rounded.csv      the same figures as a plain CSV
#   phi_wrapped.txt      print(f$Phi) at a console 40 characters wide: R wraps the columns
#   phi_lower.txt        psych's lowerMat(f$Phi): the lower triangle, two decimals
#   phi.csv              every digit of f$Phi
#   factanal_promax.txt  print() of factanal's promax solution of the same items (3 factors),
#                        with its "Factor Correlations:" block
#   factanal_phi.csv     those correlations, three decimals as printed
suppressPackageStartupMessages({
  library(psych)
  library(GPArotation)
})

data(bfi, package = "psych")
items <- bfi[1:25]
f <- fa(items, nfactors = 5, rotate = "oblimin")

digits17 <- function(x) sprintf("%.17g", x)
write_matrix <- function(m, file, format = digits17) {
  lines <- c(paste(c("", colnames(m)), collapse = ","),
             apply(cbind(rownames(m), matrix(format(m), nrow(m))), 1, paste, collapse = ","))
  writeLines(lines, file)
}
two <- function(x) sprintf("%.2f", x)
three <- function(x) sprintf("%.3f", x)

writeLines(capture.output(print(f)), "psych_fa_bfi.txt")
write_matrix(unclass(f$loadings), "psych_fa_bfi.csv", two)
writeLines(capture.output(print(round(f$Phi, 2))), "phi_rounded.txt")
write_matrix(f$Phi, "phi_rounded.csv", two)
old <- options(width = 40)
writeLines(capture.output(print(f$Phi)), "phi_wrapped.txt")
options(old)
writeLines(capture.output(lowerMat(f$Phi)), "phi_lower.txt")
write_matrix(f$Phi, "phi.csv")

complete <- na.omit(items)
fit <- factanal(complete, factors = 3, rotation = "promax")
writeLines(capture.output(print(fit)), "factanal_promax.txt")
phi <- solve(crossprod(fit$rotmat))
dimnames(phi) <- list(colnames(fit$loadings), colnames(fit$loadings))
write_matrix(phi, "factanal_phi.csv", three)
