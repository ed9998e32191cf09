# Reference figures of the fit of factor models, and of parallel analysis, from psych's fa
# and fa.parallel on psych's bfi: the 25 items A1-O5 of the 2,436 cases complete on them (and
# on gender, never missing; education and age are left aside), split by gender (groups
# gender_1, male: 805 cases; gender_2, female: 1,631) for the fit and whole for the parallel
# analysis. Run from this folder: Rscript make_fit_references.R
#
# The correlations the models were fitted to are those make_references.R in the folder above
# wrote of the same cases: gender_1_correlations.csv, gender_2_correlations.csv and, of all
# of them, bfi_correlations.csv. Writes, every number with 17 significant digits:
#   fit_loadings.csv   model,variable,F1..F6: fa's (oblimin-rotated) loadings
#   fit_phi.csv        model,row,F1..F6: its factor correlations (k > 1)
#   fit_figures.csv    model,group,method,factors,variables,cases and psych's figures: objective,
#                      chi_square (STATISTIC), dof, p (PVAL), rmsea, rmsea_low, rmsea_high,
#                      tli, bic, rmsr (rms); then rmsea_low_polished and rmsea_high_polished,
#                      psych's interval solved again with uniroot to 1e-12 instead of its
#                      default tolerance (about 1.2e-4 on the noncentrality). NA where psych
#                      gives none.
#   parallel_observed.csv   method,factor,value: fa.parallel's observed factor eigenvalues
#                           ($fa.values) of the whole sample, for each fm; and as method
#                           pa_smc_false, fa's values of one factor by principal axes from
#                           communalities of 1, as fa.parallel factors its simulations
#   parallel_simulated.csv  factor,mean,sd: fa.parallel's simulated means ($fa.sim) and
#                           the standard deviations of the simulated values over its
#                           100 simulations (fm minres, n.obs given, seed 20240601)
#   parallel_suggested.csv  method,suggested: its $nfact for each fm (seed 20240601)
#   chi_square.csv     x,df,ncp,lower,upper: pchisq(x, df, ncp) and, for ncp 0,
#                      pchisq(x, df, lower.tail = FALSE)
# The groups' models: 1 to 6 factors by minres, ml and pa; A1-A3 (male) with one factor,
# which leaves no degrees of freedom; and method "heywood": the male minres loadings of two
# factors with N3's row times 1.6 (communality 1.37), whose model with a unit diagonal is not
# positive definite, so that fa.stats smooths it (its figures from fa.stats itself).
suppressPackageStartupMessages({
  library(psych)
  library(GPArotation)
})
options(mc.cores = 1)  # fa.parallel's mclapply on one core: set.seed then fixes its draws

data(bfi)
complete <- bfi[complete.cases(bfi[, 1:26]), ]
stopifnot(nrow(complete) == 2436)
items <- 1:25
groups <- list(gender_1 = complete[complete$gender == 1, items],
               gender_2 = complete[complete$gender == 2, items],
               all = complete[, items])

number <- function(x) ifelse(is.na(x), "NA", sprintf("%.17g", x))

# The RMSEA interval as fa.stats finds it, with a tolerance on the noncentrality of `tol`.
rmsea_interval <- function(chisq, dof, n.obs, tol) {
  tail <- 0.05
  upper_end <- max(n.obs, chisq) + 2 * n.obs
  solve <- function(level) {
    sqrt(uniroot(function(x) pchisq(df = dof, ncp = x, q = chisq) - level, c(0, upper_end),
                 tol = tol, maxiter = 10000)$root / (n.obs - 1) / dof)
  }
  low <- if (pchisq(df = dof, q = chisq) > 1 - tail) solve(1 - tail) else 0
  high <- if (pchisq(df = dof, q = chisq) > tail) solve(tail) else 0
  c(low, high)
}

fits <- list()
loadings <- list()
phis <- list()
add_fit <- function(group, method, k, data, alter = NULL) {
  f <- fa(data, nfactors = k, fm = if (is.null(alter)) method else "minres", warnings = FALSE)
  if (!is.null(alter)) f <- alter(f)
  p <- ncol(data)
  has_dof <- f$dof > 0
  polished <- if (has_dof) rmsea_interval(f$STATISTIC, f$dof, f$n.obs, 1e-12) else c(NA, NA)
  rmsea <- if (has_dof) f$RMSEA[1:3] else c(NA, NA, NA)
  model <- length(fits) + 1
  fits[[model]] <<- data.frame(
    model = model, group = group, method = method, factors = k, variables = p, cases = f$n.obs,
    objective = number(f$objective), chi_square = number(f$STATISTIC), dof = number(f$dof),
    p = number(f$PVAL), rmsea = number(rmsea[1]), rmsea_low = number(rmsea[2]),
    rmsea_high = number(rmsea[3]), tli = number(f$TLI), bic = number(if (has_dof) f$BIC else NA),
    rmsr = number(f$rms), rmsea_low_polished = number(polished[1]),
    rmsea_high_polished = number(polished[2]))
  lambda <- unclass(f$loadings)
  wide <- matrix(NA, p, 6)
  wide[, 1:k] <- lambda
  loadings[[model]] <<- data.frame(model = model, variable = colnames(data), number(wide))
  if (k > 1) {
    phi <- matrix(NA, k, 6)
    phi[, 1:k] <- f$Phi
    phis[[length(phis) + 1]] <<- data.frame(model = model, row = 1:k, number(phi))
  }
}

for (group in c("gender_1", "gender_2")) {
  data <- groups[[group]]
  for (method in c("minres", "ml", "pa")) {
    for (k in 1:6) add_fit(group, method, k, data)
  }
}
for (method in c("minres", "ml", "pa")) add_fit("gender_1", method, 1, groups$gender_1[, 1:3])

# An ultra-Heywood model: fa's loadings altered, then fa.stats as fa calls it (alpha 0.1).
add_fit("gender_1", "heywood", 2, groups$gender_1, function(f) {
  lambda <- unclass(f$loadings)
  lambda["N3", ] <- 1.6 * lambda["N3", ]
  stats <- fa.stats(f$r, lambda, f$Phi, n.obs = f$n.obs, np.obs = f$np.obs, alpha = 0.1)
  stats$loadings <- lambda
  stats$Phi <- f$Phi
  stats
})

all_loadings <- do.call(rbind, loadings)
names(all_loadings) <- c("model", "variable", paste0("F", 1:6))
all_phis <- do.call(rbind, phis)
names(all_phis) <- c("model", "row", paste0("F", 1:6))
write.csv(do.call(rbind, fits), "fit_figures.csv", row.names = FALSE, quote = FALSE)
write.csv(all_loadings, "fit_loadings.csv", row.names = FALSE, quote = FALSE)
write.csv(all_phis, "fit_phi.csv", row.names = FALSE, quote = FALSE)

# The chi-square distribution, central and noncentral (R switches from a Poisson mixture
# summed from its start to Ding's algorithm at ncp 80).
points <- rbind(
  c(0.5, 1, 0), c(3.84, 1, 0), c(100, 3, 0), c(20, 40, 0), c(0.001, 10, 0), c(418.15, 165, 0),
  c(1500, 275, 0), c(3742.6, 275, 0), c(20000, 9999, 0), c(2, 1, 0.5), c(0.001, 2, 5),
  c(418.15, 165, 1), c(418.15, 165, 50), c(418.15, 165, 79.5), c(418.15, 165, 80.5),
  c(418.15, 165, 200), c(418.15, 165, 253), c(418.15, 165, 400), c(418.15, 165, 1000),
  c(3742.6, 275, 3000), c(3742.6, 275, 3400), c(3742.6, 275, 3500), c(3742.6, 275, 4000),
  c(7000, 275, 6700), c(10500, 10000, 300), c(50, 200, 10))
chi <- data.frame(x = points[, 1], df = points[, 2], ncp = points[, 3])
chi$lower <- number(mapply(function(x, df, ncp) pchisq(x, df, ncp), chi$x, chi$df, chi$ncp))
chi$upper <- number(ifelse(chi$ncp == 0, pchisq(chi$x, chi$df, lower.tail = FALSE), NA))
write.csv(chi, "chi_square.csv", row.names = FALSE, quote = FALSE)

# Parallel analysis of the whole sample's correlations with n.obs given, as a correlation
# matrix is analysed: simulated normal data only, and the observed eigenvalues set against
# the simulated means.
r_all <- cor(groups$all)
observed <- list()
suggested <- list()
for (method in c("minres", "ml", "pa")) {
  set.seed(20240601)
  pa <- fa.parallel(r_all, n.obs = nrow(groups$all), fm = method, fa = "fa", n.iter = 100,
                    plot = FALSE)
  observed[[method]] <- data.frame(method = method, factor = seq_along(pa$fa.values),
                                   value = number(pa$fa.values))
  suggested[[method]] <- data.frame(method = method, suggested = pa$nfact)
  if (method == "minres") {
    p <- ncol(r_all)
    simulated <- pa$values[, (p + 1):(2 * p)]
    write.csv(data.frame(factor = 1:p, mean = number(pa$fa.sim), sd = number(apply(simulated, 2, sd))),
              "parallel_simulated.csv", row.names = FALSE, quote = FALSE)
  }
}
ones <- fa(r_all, nfactors = 1, fm = "pa", rotate = "none", SMC = FALSE, warnings = FALSE)$values
observed$ones <- data.frame(method = "pa_smc_false", factor = seq_along(ones), value = number(ones))
write.csv(do.call(rbind, observed), "parallel_observed.csv", row.names = FALSE, quote = FALSE)
write.csv(do.call(rbind, suggested), "parallel_suggested.csv", row.names = FALSE, quote = FALSE)
