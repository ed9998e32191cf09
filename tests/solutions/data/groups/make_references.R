# Makes the many-group test data and its reference figures with R's psych package (Debian:
# r-cran-psych). Run by hand from this folder when they are to be made again; the tests only
# read the files it writes.
#
#   Rscript --vanilla make_references.R
#
# psych's 25 personality items (bfi) factor-analysed apart in each of the five education
# levels: five minres factors, varimax, loadings rounded to three decimals and written one
# file a group (two of them with their rows in another order). Then, by hand, every group
# rotated toward the target group "some_college" (psych's Procrustes) and compared with it:
# the rc of each factor, the congruence of the whole solution and of each variable
# (factor.congruence), the root mean square difference, the chi-square of the Fisher z
# differences with both groups' numbers of subjects, and s at the cut-off .30.
suppressPackageStartupMessages(library(psych))

labels <- c("some_hs", "high_school", "some_college", "college", "graduate")
target_label <- "some_college"
cutoff <- 0.3
digits17 <- function(x) sprintf("%.17g", x)

solutions <- list()
subjects <- c()
for (level in 1:5) {
  rows <- !is.na(bfi$education) & bfi$education == level
  data <- bfi[rows, 1:25]
  fit <- fa(data, nfactors = 5, rotate = "varimax", fm = "minres")
  loadings <- round(unclass(fit$loadings), 3)
  label <- labels[level]
  solutions[[label]] <- loadings
  subjects[label] <- sum(rows)
  order <- if (level %in% c(2, 5)) rev(seq_len(nrow(loadings))) else seq_len(nrow(loadings))
  written <- loadings[order, ]
  write.csv(written, paste0(label, ".csv"), quote = FALSE)
}
writeLines(paste(labels, subjects[labels], sep = ","), "subjects.csv")

fisher_z <- function(r) {
  r[r > 0.999999] <- 0.99
  r[r <= -1] <- -0.99
  0.5 * log((1 + r) / (1 - r))
}
category <- function(x) ifelse(x >= cutoff, 1, ifelse(x <= -cutoff, -1, 0))
salience_s <- function(a, b) {
  ca <- category(a)
  cb <- category(b)
  agree <- sum(ca == cb & ca != 0)
  oppose <- sum(ca * cb == -1)
  mixed <- sum((ca == 0) != (cb == 0))
  (agree - oppose) / (agree + oppose + 0.5 * mixed)
}

target <- solutions[[target_label]]
lines <- "group,figure,index,value"
for (label in labels) {
  group <- solutions[[label]][rownames(target), ]
  rotated <- Procrustes(group, target)$loadings
  rc <- diag(factor.congruence(target, rotated, digits = 16))
  variable <- diag(factor.congruence(t(target), t(rotated), digits = 16))
  whole <- factor.congruence(matrix(target), matrix(rotated), digits = 16)
  rmsr <- sqrt(mean((target - rotated)^2))
  variances <- 1 / (subjects[target_label] - 3) + 1 / (subjects[label] - 3)
  chi <- sapply(1:5, function(f) mean((fisher_z(target[, f]) - fisher_z(rotated[, f]))^2) / variances)
  s <- sapply(1:5, function(f) salience_s(target[, f], rotated[, f]))
  add <- function(figure, values) paste(label, figure, seq_along(values), digits17(values), sep = ",")
  lines <- c(lines, add("rc", rc), add("chi_square", chi), add("s", s), add("variable", variable),
             add("whole", whole), add("rmsr", rmsr), add("rotated", as.vector(rotated)))
}
writeLines(lines, "reference_figures.csv")
