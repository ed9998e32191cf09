# Makes the reference figures of the factor extraction from R's psych (fa, cor.smooth) and
# GPArotation (Debian: r-base-core, r-cran-psych, r-cran-gparotation). Run by hand from this
# folder when the figures are to be made again (some seconds); the tests only
# read the files it writes.
#
#   Rscript --vanilla make_references.R
#
# Data:
#   bfi_complete.csv     psych's bfi, the 2,436 cases with all 25 items (A1 to O5) given, with
#                        gender (1, 2), education (1 to 5; NA for 200 of them) and age; R's
#                        row order. Groups: gender_1, gender_2 (every case), education_1 to
#                        education_5 (the cases with that education).
#   bfi_correlations.csv the 25 items' correlations over all 2,436 cases (for benchmarks).
#   heywood_made_up.csv  a made-up correlation matrix of 6 variables (200 cases), two factors:
#                        V1 correlates .8 with V2 and V3, which correlate .5; its communality
#                        passes 1 (ultra-Heywood) with minres and pa, and stops at psych's
#                        bound with ml.
#   heywood_e_items      bfi's E1 to E5 over every case of bfi_complete.csv, two factors: E3
#                        reaches psych's bound with minres and ml; pa stops at its 50
#                        iterations unconverged.
#   pairwise_data.csv    20 made-up cases of 6 variables with missing values (seed below),
#                        whose pairwise correlations are not positive definite:
#                        pairwise_correlations.csv (R's cor, pairwise), pairwise_counts.csv
#                        (cases behind each pair), pairwise_smoothed.csv (psych's cor.smooth of
#                        them), listwise_correlations.csv (complete cases), one factor of the
#                        smoothed matrix (case pairwise_smoothed, 20 cases).
#   singular_data.csv    the first 40 cases of gender 1, E1 to E5 and their sum E_sum: an
#                        exactly singular set; singular_correlations.csv and
#                        singular_smoothed.csv as above, two factors of the smoothed matrix
#                        (case singular_smoothed).
#
# For every case (the seven groups with five factors, the rest as said) and method (minres,
# ml, pa) it writes <case>_correlations.csv (the correlations factored, for the groups and
# heywood_e_items) and
#   <case>_<method>_psych.csv            psych's fa(r, nfactors, n.obs, fm, rotate = "none")
#                                        loadings, its order and signs;
#   <case>_<method>_psych_figures.csv    per variable: communality (psych's communality, the
#                                        row sums of squared loadings), uniqueness (1 minus
#                                        it), eigenvalue (psych's values: the correlations
#                                        with the communalities on the diagonal, i-th largest;
#                                        for pa those of the iteration before the last);
#   <case>_<method>_polished.csv, <case>_<method>_polished_figures.csv
#                                        the same at the optimum of psych's own criterion
#                                        (minres, ml; see Polishing); for pa, psych's own;
#   <case>_<method>.txt                  a summary (see write_summary);
#   <case>_<method>_oblimin_psych.csv, _oblimin_psych_phi.csv, _oblimin_psych_figures.csv
#                                        psych's fa(..., rotate = "oblimin") (seven groups
#                                        only): pattern, factor correlations, communalities;
#   <case>_<method>_oblimin_polished.csv, _phi.csv, _figures.csv
#                                        the oblimin rotation of the polished loadings,
#                                        polished as ../../solutions/data/rotation/
#                                        make_references.R polishes GPArotation's (its code is
#                                        read from there), in psych's order and signs.
#
# Polishing: psych's optim (L-BFGS-B, factr 1e7) stops some 1e-5 short of the optimum of the
# criterion it minimises over the uniquenesses (bounds .005 and max(SMC, 1)): for ml psych's
# FAfn, for minres psych's fit.residuals (the squared residuals below the diagonal). Both are
# taken from psych's fac, as are its gradients and loadings (FAgr, FAgr.minres, FAout,
# FAout.wls). Polishing runs projected Newton steps from psych's end: for ml with psych's
# gradient FAgr; for minres with psych's FAgr.minres (the diagonal residuals, zero at the
# optimum when no bound holds), and where a bound holds with the numerical gradient of
# fit.residuals (five-point differences), whose own zero there is the bounded optimum. The
# Hessian is the numerical Jacobian of the gradient over the free uniquenesses. The
# figures are made from the polished uniquenesses with psych's own steps (reproducing
# psych's own figures from psych's uniquenesses to 1e-13 is checked), and the polished
# criterion must be no higher than psych's and the figures within 1e-4 of psych's. The one
# exception is minres where a uniqueness stays at its bound: psych's optim steers by
# FAgr.minres, the gradient of the squared residuals with the diagonal's (fm = "uls"'s
# criterion), which there is not the gradient of fit.residuals; on bfi's E items it still
# ends within 1e-4 of the optimum, on the made-up matrix 0.01 away and on the smoothed
# singular one 0.007 (each summary's psych_difference says how far).
suppressPackageStartupMessages({
  library(psych)
  library(GPArotation)
})

LOWER <- 0.005         # psych's lower bound on the uniquenesses
NEWTON_MAXIT <- 200
GRADIENT_TOL <- 1e-13  # polishing stops below this projected gradient (or when it stalls)
PSYCH_DISTANCE <- 1e-4 # the polished figures lie this close to psych's
PAIRWISE_SEED <- 20240612

# The oblimin rotation and its polishing, and the writing of a matrix, from the rotation
# references' script, read from it (its definitions only, nothing of it is run).
rotation_script <- parse(file.path("..", "..", "solutions", "data", "rotation", "make_references.R"))
for (e in rotation_script) {
  if (is.call(e) && identical(e[[1]], as.name("<-")) &&
      as.character(e[[2]]) %in% c("digits17", "write_matrix", "plain", "POLISH_EPS", "POLISH_MAXIT", "ROUNDING", "rotation_by",
                                   "oblimin_rotation", "polish")) {
    eval(e, globalenv())
  }
}
not_polished <- character()

# psych's own functions inside fac: the criteria, their gradients and the loadings.
psych_inner <- new.env(parent = asNamespace("psych"))
assign("SMC", TRUE, psych_inner)
assign("control", NULL, psych_inner)
for (e in as.list(body(psych:::fac))) {
  if (is.call(e) && identical(e[[1]], as.name("<-")) && is.call(e[[3]]) && identical(e[[3]][[1]], as.name("function"))) {
    eval(e, psych_inner)
  }
}

criterion_of <- function(fm, S, nf) {
  if (fm == "ml") function(p) psych_inner$FAfn(p, S, nf) else function(p) psych_inner$fit.residuals(p, S, nf, fm = fm)
}

numeric_gradient <- function(f, p, h = 1e-3) {
  vapply(seq_along(p), function(i) {
    at <- function(t) f(replace(p, i, p[i] + t * h))
    (-at(2) + 8 * at(1) - 8 * at(-1) + at(-2)) / (12 * h)
  }, 0)
}

numeric_jacobian <- function(g, p, columns, h = 1e-6) {
  sapply(columns, function(i) (g(replace(p, i, p[i] + h)) - g(replace(p, i, p[i] - h))) / (2 * h))
}

# Projected Newton steps on the uniquenesses from psych's end; returns them, the criterion,
# the projected gradient's largest magnitude and the steps.
polish_uniquenesses <- function(fm, S, nf, start, upper) {
  f <- criterion_of(fm, S, nf)
  exact <- if (fm == "ml") function(p) psych_inner$FAgr(p, S, nf) else function(p) psych_inner$FAgr.minres(p, S, nf, fm)
  numerical <- function(p) numeric_gradient(f, p)
  gradient <- exact
  # A step is taken where the criterion falls, or where the projected gradient shrinks: the
  # maximum likelihood criterion of a smoothed matrix takes the log of an eigenvalue near
  # 1e-10, whose rounding makes the criterion itself uncertain by some 1e-5.
  shorter <- function(trial, projected) {
    g <- gradient(trial)
    max(abs(ifelse((trial <= LOWER & g > 0) | (trial >= upper & g < 0), 0, g))) < max(abs(projected))
  }
  p <- start
  for (iteration in 0:NEWTON_MAXIT) {
    g <- gradient(p)
    held <- (p <= LOWER & g > 0) | (p >= upper & g < 0)
    if (fm != "ml" && any(held) && identical(gradient, exact)) {
      gradient <- numerical  # a bound holds: minres's own gradient no longer vanishes there
      next
    }
    projected <- ifelse(held, 0, g)
    if (max(abs(projected)) < GRADIENT_TOL) break
    free <- which(!held)
    H <- numeric_jacobian(gradient, p, free)[free, , drop = FALSE]
    step <- numeric(length(p))
    step[free] <- -solve((H + t(H)) / 2, g[free])
    t <- 1
    repeat {
      trial <- pmin(pmax(p + t * step, LOWER), upper)
      if (f(trial) <= f(p) || shorter(trial, projected) || t < 1e-12) break
      t <- t / 2
    }
    if (max(abs(trial - p)) == 0) break
    p <- trial
  }
  list(par = p, value = f(p), gradient = max(abs(projected)), iterations = iteration,
       numeric_gradient = identical(gradient, numerical))
}

# psych's figures from the uniquenesses, with fac's own steps for rotate = "none": loadings
# by FAout.wls (minres) or FAout (ml), columns reflected to positive sums, 0 as 1e-15,
# ordered by their sums of squares; communality diag(LL'), uniqueness diag(r - LL'), values
# the eigenvalues of r with the communalities on its diagonal.
figures_from_loadings <- function(S, L, values = NULL) {
  signs <- sign(colSums(L))
  signs[signs == 0] <- 1
  L <- L %*% diag(signs, ncol(L))
  L[L == 0] <- 1e-15
  model <- L %*% t(L)
  if (ncol(L) > 1) L <- L[, order(colSums(L^2), decreasing = TRUE), drop = FALSE]
  reduced <- S
  diag(reduced) <- diag(model)
  list(loadings = L, communality = diag(model), uniqueness = diag(S - model),
       values = if (is.null(values)) eigen(reduced)$values else values)
}

figures_at <- function(fm, S, nf, par) {
  L <- if (fm == "ml") psych_inner$FAout(par, S, nf) else psych_inner$FAout.wls(par, S, nf)
  rownames(L) <- colnames(S)
  figures_from_loadings(S, L)
}

# fa's warnings and messages as it gives them, and its result.
fa_told <- function(...) {
  told <- character()
  fit <- withCallingHandlers(fa(...),
    warning = function(w) { told <<- c(told, conditionMessage(w)); invokeRestart("muffleWarning") },
    message = function(m) { told <<- c(told, trimws(conditionMessage(m))); invokeRestart("muffleMessage") })
  list(fit = fit, told = unique(told))
}

# psych's extraction of one case and method, polished where there is an optimum to polish.
extraction <- function(S, nf, fm, n.obs) {
  told <- fa_told(S, nfactors = nf, n.obs = n.obs, fm = fm, rotate = "none")
  f <- told$fit
  colnames(S) <- rownames(S) <- colnames(f$r)
  L <- plain(f$loadings)
  psych_figures <- list(loadings = L, communality = f$communality, uniqueness = f$uniquenesses, values = f$values)
  factor_names <- colnames(L)
  if (fm == "pa") {
    iterations <- length(f$communality.iterations)
    changes <- abs(diff(c(sum(suppressMessages(smc(S))), f$communality.iterations)))
    model <- L %*% t(L)
    residual <- (S - model)[lower.tri(S)]
    return(list(psych = psych_figures, polished = psych_figures, told = told$told,
                psych_criterion = sum(residual^2), polished_criterion = sum(residual^2),
                iterations = iterations, converged = changes[iterations] <= 0.001, last_change = changes[iterations],
                heywood = names_where(f$communality >= 1 & f$communality <= 1, rownames(L)),
                ultra = names_where(f$communality > 1, rownames(L))))
  }
  psych_fit <- suppressMessages(psych_inner$fit(S, nf, fm, covar = FALSE))
  par <- psych_fit$res$par
  stopifnot(max(abs(par - (1 - f$communalities))) < 1e-15)
  again <- figures_at(fm, S, nf, par)
  for (part in names(psych_figures)) stopifnot(max(abs(again[[part]] - psych_figures[[part]])) < 1e-13)
  upper <- max(suppressMessages(smc(S)), 1)
  polished <- polish_uniquenesses(fm, S, nf, par, upper)
  polished_figures <- figures_at(fm, S, nf, polished$par)
  colnames(polished_figures$loadings) <- factor_names
  distance <- max(vapply(names(psych_figures), function(part) max(abs(polished_figures[[part]] - psych_figures[[part]])), 0))
  at_bound <- polished$par <= LOWER
  # minres with a bound holding is the one place psych's optim may end further off: see
  # Polishing.
  stopifnot(polished$value <= psych_fit$res$value + 1e-15, distance < PSYCH_DISTANCE || (fm == "minres" && any(at_bound)))
  if (polished$gradient >= 1e-9) not_polished <<- c(not_polished, sprintf("%s: gradient %.3g", fm, polished$gradient))
  list(psych = psych_figures, polished = polished_figures, told = told$told,
       psych_criterion = psych_fit$res$value, polished_criterion = polished$value,
       iterations = psych_fit$res$counts[[1]], converged = psych_fit$res$convergence == 0,
       message = psych_fit$res$message, polish = polished, distance = distance,
       uniquenesses = polished$par,
       heywood = names_where(at_bound & polished_figures$communality <= 1, rownames(L)),
       ultra = names_where(polished_figures$communality > 1, rownames(L)))
}

names_where <- function(condition, names) paste(names[condition], collapse = " ")

write_figures <- function(fig, file) {
  m <- cbind(communality = fig$communality, uniqueness = fig$uniqueness, eigenvalue = fig$values)
  write_matrix(m, file, rows = rownames(fig$loadings))
}

largest_difference <- function(a, b) {
  max(vapply(c("loadings", "communality", "uniqueness", "values"), function(part) max(abs(a[[part]] - b[[part]])), 0))
}

# The summary of a case and method: the sizes, psych's criterion and the polished one, psych's
# function evaluations (optim's counts; pa's iterations) and convergence, the polishing's
# steps and projected gradient, the largest difference of psych's figures from the polished,
# the Heywood (at psych's bound of .005, communality at most 1; pa: communality 1) and
# ultra-Heywood (communality above 1) variables, and fa's warnings and messages.
write_summary <- function(run, file, variables, factors, cases, fm) {
  line <- function(key, value) paste(key, value)
  lines <- c(line("variables", variables), line("factors", factors), line("cases", cases), line("method", fm),
             line("psych_criterion", digits17(run$psych_criterion)),
             line("criterion", digits17(run$polished_criterion)),
             line("psych_iterations", run$iterations),
             line("psych_converged", if (run$converged) "yes" else "no"))
  if (fm == "pa") {
    lines <- c(lines, line("last_change", digits17(run$last_change)))
  } else {
    lines <- c(lines, line("psych_message", run$message),
               line("polished_iterations", run$polish$iterations),
               line("polished_gradient", sprintf("%.3g", run$polish$gradient)),
               line("polished_by", if (run$polish$numeric_gradient) "numerical gradient" else "psych's gradient"),
               line("psych_difference", sprintf("%.3g", run$distance)))
  }
  lines <- c(lines, line("heywood", run$heywood), line("ultra_heywood", run$ultra),
             vapply(run$told, function(t) line("psych_says", gsub("\\s+", " ", t)), ""))
  writeLines(lines, file)
}

# psych's order and signs after an oblique rotation: each factor reflected to a positive sum,
# then ordered by diag(Phi L'L) decreasing.
psych_rotated <- function(L, Phi) {
  signs <- sign(colSums(L))
  signs[signs == 0] <- 1
  L <- L %*% diag(signs)
  Phi <- diag(signs) %*% Phi %*% diag(signs)
  o <- order(diag(Phi %*% t(L) %*% L), decreasing = TRUE)
  list(loadings = L[, o], Phi = Phi[o, o])
}

write_rotated <- function(L, Phi, prefix, names, variables) {
  dimnames(L) <- list(variables, names)
  dimnames(Phi) <- list(names, names)
  write_matrix(L, paste0(prefix, ".csv"))
  write_matrix(Phi, paste0(prefix, "_phi.csv"))
  write_matrix(cbind(communality = rowSums((L %*% Phi) * L)), paste0(prefix, "_figures.csv"))
}

# psych's oblimin of a case and method, and the oblimin rotation of the polished loadings as
# psych makes it (GPArotation's oblimin from the identity), polished.
oblimin_references <- function(S, nf, fm, n.obs, run, prefix) {
  f <- fa_told(S, nfactors = nf, n.obs = n.obs, fm = fm, rotate = "oblimin")$fit
  names <- colnames(f$loadings)
  variables <- rownames(f$loadings)
  write_rotated(plain(f$loadings), f$Phi, paste0(prefix, "_oblimin_psych"), names, variables)
  # psych's own rotation again from its unrotated loadings, to check the steps copied here
  own <- GPArotation::oblimin(run$psych$loadings)
  again <- psych_rotated(plain(own$loadings), own$Phi)
  stopifnot(max(abs(again$loadings - plain(f$loadings))) < 1e-12, max(abs(again$Phi - f$Phi)) < 1e-12)
  A <- run$polished$loadings
  A[A == 0] <- 1e-15
  fit <- GPArotation::oblimin(A)
  polished <- polish(oblimin_rotation(0), A, fit)
  if (!polished$convergence) not_polished <<- c(not_polished, sprintf("%s oblimin: norm %.3g", prefix, polished$gradient_norm))
  kept <- psych_rotated(plain(polished$loadings), polished$Phi)
  stopifnot(max(abs(kept$loadings - plain(f$loadings))) < 1e-3)
  write_rotated(kept$loadings, kept$Phi, paste0(prefix, "_oblimin_polished"), names, variables)
  cat(sprintf("  %s oblimin: polished norm %.2g, %.3g from psych's\n", prefix, polished$gradient_norm,
              max(abs(kept$loadings - plain(f$loadings)))))
}

# Every method of one case: the files and a line of progress each.
references <- function(case, S, nf, n.obs, rotated = FALSE) {
  for (fm in c("minres", "ml", "pa")) {
    run <- extraction(S, nf, fm, n.obs)
    prefix <- paste0(case, "_", fm)
    write_matrix(run$psych$loadings, paste0(prefix, "_psych.csv"))
    write_figures(run$psych, paste0(prefix, "_psych_figures.csv"))
    write_matrix(run$polished$loadings, paste0(prefix, "_polished.csv"))
    write_figures(run$polished, paste0(prefix, "_polished_figures.csv"))
    write_summary(run, paste0(prefix, ".txt"), ncol(S), nf, n.obs, fm)
    cat(sprintf("%-28s criterion %s (psych %s, %d evaluations), polished gradient %s, psych %s away%s%s\n", prefix,
                digits17(run$polished_criterion), digits17(run$psych_criterion), run$iterations,
                if (fm == "pa") "-" else sprintf("%.2g", run$polish$gradient),
                if (fm == "pa") "0" else sprintf("%.2g", run$distance),
                if (nchar(run$heywood)) paste0(", Heywood: ", run$heywood) else "",
                if (nchar(run$ultra)) paste0(", ultra-Heywood: ", run$ultra) else ""))
    if (rotated) oblimin_references(S, nf, fm, n.obs, run, prefix)
  }
}

# The data.
items <- colnames(bfi)[1:25]
bfi_complete <- bfi[complete.cases(bfi[, items]), c(items, "gender", "education", "age")]
stopifnot(nrow(bfi_complete) == 2436)
write.csv(bfi_complete, "bfi_complete.csv", row.names = FALSE, quote = FALSE, na = "NA")
write_matrix(cor(bfi_complete[, items]), "bfi_correlations.csv")

# The seven groups, five factors, with the oblimin rotations.
groups <- list(gender_1 = bfi_complete$gender == 1, gender_2 = bfi_complete$gender == 2)
for (level in 1:5) groups[[paste0("education_", level)]] <- !is.na(bfi_complete$education) & bfi_complete$education == level
for (case in names(groups)) {
  x <- bfi_complete[groups[[case]], items]
  r <- cor(x)
  write_matrix(r, paste0(case, "_correlations.csv"))
  references(case, r, 5, nrow(x), rotated = TRUE)
}

# The Heywood cases.
made_up <- diag(6)
made_up[1, 2:3] <- 0.8
made_up[2, 3] <- 0.5
made_up[4, 5:6] <- c(0.6, 0.5)
made_up[5, 6] <- 0.45
made_up[1:3, 4:6] <- 0.2
made_up[lower.tri(made_up)] <- t(made_up)[lower.tri(made_up)]
dimnames(made_up) <- list(paste0("V", 1:6), paste0("V", 1:6))
write_matrix(made_up, "heywood_made_up.csv")
references("heywood_made_up", made_up, 2, 200)
e_items <- bfi_complete[, paste0("E", 1:5)]
write_matrix(cor(e_items), "heywood_e_items_correlations.csv")
references("heywood_e_items", cor(e_items), 2, nrow(e_items))

# Pairwise correlations that are not positive definite: 20 cases of a one-factor model, on a
# 1 to 6 scale, with some 30% of the values missing; the first seed from PAIRWISE_SEED whose
# pairwise correlations have a negative eigenvalue, with every pair at least 4 cases, no
# variable constant over any pair's cases and more complete cases than variables.
seed <- PAIRWISE_SEED
repeat {
  set.seed(seed)
  common <- rnorm(20)
  x <- sapply(1:6, function(j) pmin(6, pmax(1, round(3.5 + 1.2 * (0.8 * common + 0.5 * rnorm(20))))))
  x[matrix(runif(length(x)) < 0.3, nrow(x))] <- NA
  colnames(x) <- paste0("X", 1:6)
  counts <- crossprod(!is.na(x))
  r <- suppressWarnings(cor(x, use = "pairwise"))
  if (!any(is.na(r)) && min(counts) >= 4 && sum(complete.cases(x)) > ncol(x) && min(eigen(r)$values) < 0) break
  seed <- seed + 1
}
cat(sprintf("pairwise data: seed %d, smallest eigenvalue %.3g, %d complete cases\n", seed, min(eigen(r)$values),
            sum(complete.cases(x))))
write.csv(x, "pairwise_data.csv", row.names = FALSE, quote = FALSE, na = "NA")
write_matrix(r, "pairwise_correlations.csv")
write_matrix(counts, "pairwise_counts.csv")
smoothed <- suppressWarnings(cor.smooth(r))
write_matrix(smoothed, "pairwise_smoothed.csv")
write_matrix(cor(x, use = "complete.obs"), "listwise_correlations.csv")
references("pairwise_smoothed", smoothed, 1, nrow(x))

# An exactly singular set: E1 to E5 and their sum.
singular <- bfi_complete[bfi_complete$gender == 1, paste0("E", 1:5)][1:40, ]
singular$E_sum <- rowSums(singular)
write.csv(singular, "singular_data.csv", row.names = FALSE, quote = FALSE)
r <- cor(singular)
cat(sprintf("singular data: smallest eigenvalue %.3g\n", min(eigen(r)$values)))
write_matrix(r, "singular_correlations.csv")
smoothed <- suppressWarnings(cor.smooth(r))
stopifnot(max(abs(smoothed - r)) > 0)
write_matrix(smoothed, "singular_smoothed.csv")
references("singular_smoothed", smoothed, 2, nrow(singular))

writeLines(c(
  "Reference figures of the correlations and the factor extraction, made by",
  "make_references.R (its header says what each file holds) with:",
  R.version.string,
  paste("psych", packageVersion("psych")),
  paste("GPArotation", packageVersion("GPArotation")),
  paste("pairwise data seed", seed)),
  "README.txt")

if (length(not_polished)) stop("not polished: ", paste(not_polished, collapse = "; "))
