# The root mean square residual of a fit to pairwise correlations as psych's fa.stats
# weights it: each residual by the cases behind its pair (np.obs), over the harmonic mean of
# those counts. Run in this folder: Rscript make_pairwise_rmsr.R
# Writes pairwise_rmsr.csv: per method, the fit of the polished one-factor solution of
# ../pairwise_smoothed.csv (20 cases; counts ../pairwise_counts.csv), with and without np.obs.
suppressPackageStartupMessages(library(psych))
read_matrix <- function(file) as.matrix(read.csv(file, row.names = 1, check.names = FALSE))
r <- read_matrix("../pairwise_smoothed.csv")
counts <- read_matrix("../pairwise_counts.csv")
rows <- lapply(c("minres", "ml", "pa"), function(method) {
  loadings <- read_matrix(sprintf("../pairwise_smoothed_%s_polished.csv", method))
  weighted <- fa.stats(r = r, f = loadings, n.obs = 20, np.obs = counts)
  plain <- fa.stats(r = r, f = loadings, n.obs = 20)
  data.frame(method = method, rmsr_weighted = sprintf("%.17g", weighted$rms), rmsr = sprintf("%.17g", plain$rms))
})
write.csv(do.call(rbind, rows), "pairwise_rmsr.csv", row.names = FALSE, quote = FALSE)
