# Makes the reference figures of the rotation engine from R's GPArotation and psych packages
# (Debian: r-base-core, r-cran-psych, r-cran-gparotation). Run by hand from this folder when
# the figures are to be made again (about six minutes on one core); the tests only read the
# files it writes.
#
#   Rscript --vanilla make_references.R [cases] [local_optimum] [timing]
#
# (the parts named, or all three).
#
# Unrotated solutions (<case>_unrotated.csv), each psych's fa with minres and no rotation:
#   bfi:       psych's bfi items 1 to 25, complete cases, five factors;
#   harman:    Harman74.cor (datasets), 24 ability tests, 145 cases, four factors;
#   thurstone: psych's Thurstone, 9 verbal tests, 213 cases, three factors.
# Each is rotated by every criterion below from the identity and from RANDOM_STARTS random
# orthogonal starts (GPArotation's Random.Start, the same seed for every rotation), keeping
# the start with the lowest criterion (the earlier one on a tie), as the engine does; the
# kept start and the identity start are then polished (see Convergence). For each case and
# criterion it writes
#   <case>_<criterion>.csv            the kept start's polished loadings, in GPArotation's
#                                     order and signs;
#   <case>_<criterion>_phi.csv        their factor correlations (oblique rotations);
#   <case>_<criterion>_sorted.csv     the same in psych's order and signs (factors by
#                                     diag(Phi L'L) decreasing, each column reflected to a
#                                     positive sum; F1, F2, ...), not for targets;
#   <case>_<criterion>_sorted_phi.csv
#   <case>_<criterion>_identity.csv   the identity start's own loadings, polished (and
#                                     _identity_phi.csv), what the engine gives from the
#                                     identity alone;
#   <case>_<criterion>.txt            criterion (polished), starts, reaching_best, next_best,
#                                     gamma or delta, and how the starts and the polishing
#                                     ended (see write_summary).
# Criteria: oblimin (gamma 0, quartimin), oblimin_gamma_0.5 (bfi only), geominq and geomint
# (delta .01), varimax, varimax_normalized (Kaiser normalisation), quartimax, promax (psych's
# Promax of the polished normalised varimax, with _rotation.csv: U with loadings =
# unrotated U), and for bfi targetq, targett (toward bfi_target.csv: the sorted polished
# oblimin solution rounded to one decimal) and partial_targetq, partial_targett (toward
# bfi_partial_target.csv: the same with loadings of .3 or more in size unspecified).
#
# Convergence: GPArotation stops when the norm s of the projected gradient falls below eps.
# Its line search takes a step only when the criterion falls by more than 0.5 s^2 times the
# step, a fall that double precision no longer shows once s nears sqrt(1e-16 |f|): the
# starts here stall with s between about 1e-9 and 1e-7 (eps = 1e-12 is never reached), their
# loadings some 1e-7 to 1e-6 from the optimum. Each rotation uses the first of EPS_LADDER
# that every one of its starts reaches (its summary says which) to choose the best start.
# Polishing then runs the kept start (and the identity start, and the next best's) on from
# where GPArotation left it, its T and its step, with GPArotation's own criterion functions
# (vgQ.oblimin, vgQ.geomin, vgQ.varimax, vgQ.quartimax, vgQ.target), gradient, projection,
# retraction (unit columns obliquely, U V' of the SVD orthogonally), Kaiser normalisation
# and steps (doubled each iteration, eleven trials halving it, the last taken anyway), all
# as in GPFoblq and GPForth, with one change where the line search stalls, as the engine
# does: once the promised fall 0.5 s^2 step is below ROUNDING |f|, a trial is taken when its
# projected gradient is shorter than the current one instead of by the criterion's fall. It
# runs until s < POLISH_EPS (or POLISH_MAXIT iterations; the script stops naming any that
# did not get there). Every file holds the polished figures; each summary keeps
# GPArotation's own criterion, steps and norm beside them.
#
# Then two pairs of real oblimin solutions of bfi's items in two samples, B rotated toward a
# partially specified target made of A (76 of 125 loadings unspecified) from B0, B in A's
# order (see local_optimum_reference), where the identity start ends at a worse optimum than
# the best start: local_optimum_ (only the start that rotating B as read amounts to, given
# as _as_read_start.csv, finds the best) and local_optimum_random_ (random starts find it).
# Each has _a, _a_phi, _b, _b_phi, _b0 (the rotation's input), _partial_target, _rotated
# and _rotated_phi (the best start's, polished), _rotated_identity(_phi) (the identity
# start's, polished) and a summary .txt.
# Last, the timing part prints how long GPArotation's oblimin takes from 31 starts.
suppressPackageStartupMessages({
  library(psych)
  library(GPArotation)
})

EPS_LADDER <- c(1e-7, 1e-6, 1e-5)
MAXIT <- 3000
RANDOM_STARTS <- as.integer(Sys.getenv("RANDOM_STARTS", "100"))
SEED <- 20240611
SAME_CRITERION <- 1e-9  # starts within this of the lowest reached the same solution
POLISH_EPS <- 1e-11
POLISH_MAXIT <- 20000
ROUNDING <- 1e-13  # relative rounding of a criterion, below which its fall is not seen
not_polished <- character()  # the polished runs that did not reach POLISH_EPS

digits17 <- function(x) sprintf("%.17g", x)

write_matrix <- function(m, file, rows = rownames(m)) {
  cells <- ifelse(is.na(m), "NA", digits17(m))
  lines <- c(paste(c("", colnames(m)), collapse = ","),
             apply(cbind(rows, matrix(cells, nrow(m))), 1, paste, collapse = ","))
  writeLines(lines, file)
}

plain <- function(m) {
  out <- unclass(m)
  attr(out, "dimnames") <- dimnames(m)
  out
}

unrotated <- function(...) plain(fa(..., fm = "minres", rotate = "none")$loadings)

criterion_of <- function(fit) fit$Table[nrow(fit$Table), 2]

# The starts of every rotation of k factors: the identity, those given, then the random ones.
starts_for <- function(k, given = list()) {
  set.seed(SEED)
  c(list(diag(k)), given, replicate(RANDOM_STARTS, Random.Start(k), simplify = FALSE))
}

# A rotation: GPArotation's criterion vgQ.<method> with its arguments, oblique (GPFoblq) or
# orthogonal (GPForth), with or without Kaiser normalisation; run(A, Tmat, eps, maxit) is
# GPArotation's own rotation from Tmat (as oblimin(), geominQ(), Varimax() ... call it).
rotation_by <- function(method, args = list(), oblique, normalize = FALSE) list(
  method = method, args = args, oblique = oblique, normalize = normalize,
  run = function(A, Tmat, eps, maxit) (if (oblique) GPFoblq else GPForth)(
    A, Tmat = Tmat, normalize = normalize, eps = eps, maxit = maxit, method = method, methodArgs = args))

# A fit of GPArotation run on from its end (its T and its last step) as GPFoblq or GPForth
# would run it, but for the test of a step where the criterion's promised fall is below its
# rounding: there a trial is taken when its projected gradient is shorter (see Convergence).
# Returns the polished loadings (Phi, Th) as GPArotation gives them, the criterion, the
# projected gradient's norm, the iterations and whether the norm fell below POLISH_EPS.
polish <- function(rotation, A, fit) {
  W <- getFromNamespace("NormalizingWeight", "GPArotation")(A, normalize = rotation$normalize)
  A <- A / W
  vgQ <- getFromNamespace(paste0("vgQ.", rotation$method), "GPArotation")
  at <- function(Tmat) {
    if (rotation$oblique) {
      L <- A %*% t(solve(Tmat))
      q <- do.call(vgQ, append(list(L), rotation$args))
      G <- -t(t(L) %*% q$Gq %*% solve(Tmat))
    } else {
      L <- A %*% Tmat
      q <- do.call(vgQ, append(list(L), rotation$args))
      G <- crossprod(A, q$Gq)
    }
    list(Tmat = Tmat, L = L, f = q$f, G = G)
  }
  projected <- function(p) {
    if (rotation$oblique) return(p$G - p$Tmat %*% diag(c(rep(1, nrow(p$G)) %*% (p$Tmat * p$G))))
    M <- crossprod(p$Tmat, p$G)
    p$G - p$Tmat %*% ((M + t(M)) / 2)
  }
  norm_of <- function(Gp) sqrt(sum(diag(crossprod(Gp))))
  admissible <- function(X) {
    if (rotation$oblique) return(X %*% diag(1 / sqrt(c(rep(1, nrow(X)) %*% X^2))))
    UDV <- svd(X)
    UDV$u %*% t(UDV$v)
  }
  accepted <- function(p, trial, s, al) {
    promised <- 0.5 * s^2 * al
    if (promised < ROUNDING * abs(p$f)) return(norm_of(projected(trial)) < s)
    if (rotation$oblique) p$f - trial$f > promised else trial$f < p$f - promised
  }
  p <- at(fit$Th)
  al <- fit$Table[nrow(fit$Table), 4]
  for (iter in 0:POLISH_MAXIT) {
    Gp <- projected(p)
    s <- norm_of(Gp)
    if (s < POLISH_EPS) break
    al <- 2 * al
    for (i in 0:10) {
      trial <- at(admissible(p$Tmat - al * Gp))
      if (accepted(p, trial, s, al)) break
      al <- al / 2
    }
    p <- trial
  }
  L <- p$L * W
  dimnames(L) <- dimnames(A)
  list(loadings = L, Phi = if (rotation$oblique) t(p$Tmat) %*% p$Tmat, Th = p$Tmat,
       orthogonal = !rotation$oblique, method = fit$method, criterion = p$f, gradient_norm = s,
       iterations = iter, convergence = s < POLISH_EPS)
}

# Every start is run with the first tolerance of EPS_LADDER that all of them reach; the best,
# the identity and the next best are polished (polished_at polishes any other start asked).
rotate_from_starts <- function(rotation, A, label, given = list()) {
  for (eps in EPS_LADDER) {
    fits <- lapply(starts_for(ncol(A), given), function(Tmat) suppressWarnings(rotation$run(A, Tmat, eps, MAXIT)))
    if (all(vapply(fits, function(f) f$convergence, TRUE))) break
  }
  stopifnot(all(vapply(fits, function(f) f$convergence, TRUE)))
  criteria <- vapply(fits, criterion_of, 0)
  best <- which.min(criteria)
  elsewhere <- which(criteria > criteria[best] + SAME_CRITERION)
  next_start <- if (length(elsewhere)) elsewhere[which.min(criteria[elsewhere])] else NA
  polished_runs <- list()
  polished_at <- function(start) {
    key <- as.character(start)
    if (is.null(polished_runs[[key]])) {
      p <- polish(rotation, A, fits[[start]])
      # near GPArotation's end, and no higher but for rounding
      stopifnot(max(abs(p$loadings - fits[[start]]$loadings)) < 1e-5,
                p$criterion <= criterion_of(fits[[start]]) + 1e-14 * max(1, abs(p$criterion)))
      if (!p$convergence) not_polished <<- c(not_polished, sprintf("%s start %d: norm %.3g", label, start - 1, p$gradient_norm))
      polished_runs[[key]] <<- p
    }
    polished_runs[[key]]
  }
  polished <- polished_at(best)
  next_polished <- if (is.na(next_start)) NULL else polished_at(next_start)
  stopifnot(is.null(next_polished) || next_polished$criterion > polished$criterion + SAME_CRITERION)
  # The starts reaching the best criterion reach the same loadings, in psych's order and signs
  # (the order is a target's own after a target rotation, for which nothing is reordered).
  kept_sorted <- sorted_fit(fits[[best]])
  reaching <- which(criteria <= criteria[best] + SAME_CRITERION)
  spread <- max(vapply(reaching, function(i) max(abs(sorted_fit(fits[[i]]) - kept_sorted)), 0))
  stopifnot(spread < 1e-5)
  list(fits = fits, criteria = criteria, best = best, fit = fits[[best]], polished = polished,
       identity = polished_at(1), polished_at = polished_at,
       reaching = length(reaching),
       next_best = if (is.null(next_polished)) NA else next_polished$criterion,
       polish_change = max(abs(polished$loadings - fits[[best]]$loadings)), eps = eps, spread = spread)
}

# psych's order and signs: factors by diag(Phi L'L) decreasing, each reflected to a positive sum.
sorted <- function(L, Phi = NULL) {
  size <- if (is.null(Phi)) colSums(L^2) else diag(Phi %*% crossprod(L))
  o <- order(size, decreasing = TRUE)
  signs <- sign(colSums(L[, o, drop = FALSE]))
  signs[signs == 0] <- 1
  names <- paste0("F", seq_along(o))
  out <- list(order = o, signs = signs,
              L = L[, o, drop = FALSE] %*% diag(signs), Phi = NULL)
  dimnames(out$L) <- list(rownames(L), names)
  if (!is.null(Phi)) {
    out$Phi <- diag(signs) %*% Phi[o, o] %*% diag(signs)
    dimnames(out$Phi) <- list(names, names)
  }
  out
}

sorted_fit <- function(fit) {
  L <- plain(fit$loadings)
  if (fit$method %in% c("Target rotation", "Partially specified target")) return(L)
  sorted(L, if (fit$orthogonal) NULL else fit$Phi)$L
}

phi_of <- function(fit, names) {
  phi <- fit$Phi
  dimnames(phi) <- list(names, names)
  phi
}

# The summary of a rotation from its starts: the lowest criterion (polished) and
# GPArotation's own, the number of starts, how many reached it (within SAME_CRITERION, as
# GPArotation left them) and the lowest of the others (polished); then `extra`; the kept
# start (0 the identity, given starts next, then the random ones), GPArotation's steps and
# gradient's norm for it, the polishing's steps and norm; the identity start's criterion
# (polished and GPArotation's), GPArotation's steps and the polished norm; polish_change, how
# far polishing moved the kept loadings; best_spread, the largest difference of the loadings
# of the starts reaching the best from the kept one's as GPArotation left them (in psych's
# order and signs but for targets); and the eps, maxit and seed used.
write_summary <- function(run, file, extra = character()) {
  line <- function(key, value) paste(key, value)
  identity <- run$fits[[1]]
  writeLines(c(line("criterion", digits17(run$polished$criterion)),
               line("gpa_criterion", digits17(run$criteria[run$best])),
               line("starts", length(run$fits)),
               line("reaching_best", run$reaching),
               line("next_best", if (is.na(run$next_best)) "none" else digits17(run$next_best)),
               extra,
               line("best_start", run$best - 1),  # 0: the identity
               line("iterations", nrow(run$fit$Table) - 1),
               line("gradient_norm", digits17(10^run$fit$Table[nrow(run$fit$Table), 3])),
               line("polished_iterations", run$polished$iterations),
               line("polished_gradient_norm", digits17(run$polished$gradient_norm)),
               line("identity_criterion", digits17(run$identity$criterion)),
               line("gpa_identity_criterion", digits17(run$criteria[1])),
               line("identity_iterations", nrow(identity$Table) - 1),
               line("polished_identity_gradient_norm", digits17(run$identity$gradient_norm)),
               line("polish_change", sprintf("%.3g", run$polish_change)),
               line("best_spread", sprintf("%.3g", run$spread)),
               line("eps", run$eps), line("maxit", MAXIT), line("seed", SEED)),
             file)
}

# One rotation of one case, its files written; returns the run.
reference <- function(case, name, A, rotation, oblique, sort = TRUE, extra = character()) {
  prefix <- paste0(case, "_", name)
  run <- rotate_from_starts(rotation, A, prefix)
  cat(sprintf("%-32s criterion %s, %d of %d starts reach it, next %s; polished norm %.2g\n", prefix,
              digits17(run$polished$criterion), run$reaching, length(run$fits),
              if (is.na(run$next_best)) "none" else digits17(run$next_best), run$polished$gradient_norm))
  for (kept in list(list(run$polished, ""), list(run$identity, "_identity"))) {
    L <- plain(kept[[1]]$loadings)
    write_matrix(L, paste0(prefix, kept[[2]], ".csv"))
    if (oblique) write_matrix(phi_of(kept[[1]], colnames(L)), paste0(prefix, kept[[2]], "_phi.csv"))
  }
  if (sort) {
    L <- plain(run$polished$loadings)
    s <- sorted(L, if (oblique) run$polished$Phi else NULL)
    write_matrix(s$L, paste0(prefix, "_sorted.csv"))
    if (oblique) write_matrix(s$Phi, paste0(prefix, "_sorted_phi.csv"))
  }
  write_summary(run, paste0(prefix, ".txt"), extra)
  invisible(run)
}

oblimin_rotation <- function(gamma) rotation_by("oblimin", list(gam = gamma), oblique = TRUE)
geomin_rotation <- function(oblique) rotation_by("geomin", list(delta = 0.01), oblique)
varimax_rotation <- function(normalize) rotation_by("varimax", oblique = FALSE, normalize = normalize)
quartimax_rotation <- rotation_by("quartimax", oblique = FALSE)
target_rotation <- function(target, oblique) rotation_by("target", list(Target = target), oblique)

# psych's Promax of the polished normalised varimax (the best of every start): psych's own
# varimax (stats::varimax) inside Promax must leave it where it is.
promax_reference <- function(case, A, varimax_run, power = 4) {
  V <- plain(varimax_run$polished$loadings)
  inner <- stats::varimax(V)
  stopifnot(max(abs(inner$rotmat - diag(ncol(A)))) < 1e-6)
  p <- Promax(V, m = power)
  U <- varimax_run$polished$Th %*% p$rotmat
  L <- plain(p$loadings)
  stopifnot(max(abs(A %*% U - L)) < 1e-12)
  phi <- p$Phi
  dimnames(phi) <- list(colnames(L), colnames(L))
  dimnames(U) <- list(colnames(A), colnames(L))
  prefix <- paste0(case, "_promax")
  write_matrix(L, paste0(prefix, ".csv"))
  write_matrix(phi, paste0(prefix, "_phi.csv"))
  write_matrix(U, paste0(prefix, "_rotation.csv"))
  s <- sorted(L, phi)
  write_matrix(s$L, paste0(prefix, "_sorted.csv"))
  write_matrix(s$Phi, paste0(prefix, "_sorted_phi.csv"))
  U_sorted <- U[, s$order, drop = FALSE] %*% diag(s$signs)
  dimnames(U_sorted) <- list(colnames(A), colnames(s$L))
  write_matrix(U_sorted, paste0(prefix, "_sorted_rotation.csv"))
  write_summary(varimax_run, paste0(prefix, ".txt"),
                c(paste("power", power), sprintf("inner_varimax_move %.3g", max(abs(inner$rotmat - diag(ncol(A)))))))
  cat(sprintf("%-32s from the normalised varimax, inner varimax moved it by %.3g\n", prefix,
              max(abs(inner$rotmat - diag(ncol(A))))))
}

simple_structure_references <- function(case, A, gammas = 0) {
  write_matrix(A, paste0(case, "_unrotated.csv"))
  runs <- list()
  for (gamma in gammas) {
    name <- if (gamma == 0) "oblimin" else paste0("oblimin_gamma_", gamma)
    runs[[name]] <- reference(case, name, A, oblimin_rotation(gamma), TRUE, extra = paste("gamma", gamma))
  }
  # quartimin is oblimin at gamma 0, figure for figure
  q <- quartimin(A, eps = runs$oblimin$eps, maxit = MAXIT)
  stopifnot(max(abs(q$loadings - runs$oblimin$fits[[1]]$loadings)) < 1e-12)
  reference(case, "geominq", A, geomin_rotation(TRUE), TRUE, extra = "delta 0.01")
  reference(case, "geomint", A, geomin_rotation(FALSE), FALSE, extra = "delta 0.01")
  reference(case, "varimax", A, varimax_rotation(FALSE), FALSE)
  normalized <- reference(case, "varimax_normalized", A, varimax_rotation(TRUE), FALSE)
  reference(case, "quartimax", A, quartimax_rotation, FALSE)
  promax_reference(case, A, normalized)
  invisible(runs)
}

target_references <- function(case, A, oblimin_run) {
  best <- oblimin_run$polished
  target <- round(sorted(plain(best$loadings), best$Phi)$L, 1)
  write_matrix(target, paste0(case, "_target.csv"))
  reference(case, "targetq", A, target_rotation(target, TRUE), TRUE, sort = FALSE)
  reference(case, "targett", A, target_rotation(target, FALSE), FALSE, sort = FALSE)

  partial <- target
  partial[abs(target) >= 0.3] <- NA
  write_matrix(partial, paste0(case, "_partial_target.csv"))
  cat(sprintf("%s partial target: %d of %d loadings unspecified\n", case, sum(is.na(partial)), length(partial)))
  q <- reference(case, "partial_targetq", A, target_rotation(partial, TRUE), TRUE, sort = FALSE)
  reference(case, "partial_targett", A, target_rotation(partial, FALSE), FALSE, sort = FALSE)
  # targetQ with unspecified cells is pstQ with weights 0 there
  weights <- ifelse(is.na(partial), 0, 1)
  check <- pstQ(A, Tmat = q$fit$Th, W = weights, Target = ifelse(is.na(partial), 0, partial), eps = q$eps, maxit = MAXIT)
  again <- targetQ(A, Tmat = q$fit$Th, Target = partial, eps = q$eps, maxit = MAXIT)
  stopifnot(max(abs(check$loadings - again$loadings)) < 1e-12,
            abs(criterion_of(check) - criterion_of(again)) < 1e-13)
  first <- pstQ(A, W = weights, Target = ifelse(is.na(partial), 0, partial), eps = q$eps, maxit = MAXIT)
  stopifnot(max(abs(first$loadings - q$fits[[1]]$loadings)) < 1e-12)
}

part_asked <- function(part) {
  asked <- commandArgs(trailingOnly = TRUE)
  length(asked) == 0 || part %in% asked
}

if (part_asked("cases")) {
  bfi_items <- na.omit(bfi[, 1:25])
  cases <- list(
    bfi = unrotated(bfi_items, nfactors = 5),
    harman = unrotated(Harman74.cor$cov, nfactors = 4, n.obs = 145),
    thurstone = unrotated(Thurstone, nfactors = 3, n.obs = 213))
  bfi_runs <- simple_structure_references("bfi", cases$bfi, gammas = c(0, 0.5))
  target_references("bfi", cases$bfi, bfi_runs$oblimin)
  simple_structure_references("harman", cases$harman)
  simple_structure_references("thurstone", cases$thurstone)
}

# The local optimum: two real oblimin solutions of the same items, B rotated toward A as a
# partially specified target. B's factors are put in A's order by the one-to-one matching with
# the largest sum of |rc| (every order tried), reflected where rc is negative, Phi with them;
# B0 = B times the lower Cholesky factor of that Phi. The identity start on B0 ends at a
# worse optimum than the best of the starts; the start that rotating B's orthogonal
# equivalent as read (its own order, its own Cholesky factor) from the identity amounts to,
# t(Q) with B0 = B_read Q, is given after the identity.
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

# The target is A with its `unspecified` largest loadings in size unspecified, or its
# smallest; the start of B as read is given after the identity when `as_read` is set.
local_optimum_reference <- function(prefix, A, PhiA, B, PhiB, unspecified, largest = TRUE, as_read = TRUE) {
  file <- function(name) paste0(prefix, name)
  write_matrix(A, file("_a.csv"))
  write_matrix(PhiA, file("_a_phi.csv"))
  write_matrix(B, file("_b.csv"))
  write_matrix(PhiB, file("_b_phi.csv"))
  target <- A
  if (largest) {
    target[abs(A) >= sort(abs(A), decreasing = TRUE)[unspecified]] <- NA
  } else {
    target[abs(A) <= sort(abs(A))[unspecified]] <- NA
  }
  stopifnot(sum(is.na(target)) == unspecified)
  write_matrix(target, file("_partial_target.csv"))

  aligned <- aligned_to(A, B, PhiB)
  B0 <- aligned$B %*% t(chol(aligned$Phi))
  dimnames(B0) <- list(rownames(B), aligned$names)
  write_matrix(B0, file("_b0.csv"))
  read <- B %*% t(chol(PhiB))
  as_read_start <- t(solve(crossprod(read), crossprod(read, B0)))
  stopifnot(max(abs(crossprod(as_read_start) - diag(ncol(A)))) < 1e-12)
  dimnames(as_read_start) <- list(aligned$names, aligned$names)

  rotation <- target_rotation(target, TRUE)
  run <- rotate_from_starts(rotation, B0, prefix, given = if (as_read) list(as_read_start) else list())
  given <- 1 + as_read
  if (as_read) {
    write_matrix(as_read_start, file("_as_read_start.csv"))
    # the given start is GPArotation's own rotation of B as read
    own <- targetQ(read, Target = target, eps = run$eps, maxit = MAXIT)
    stopifnot(max(abs(own$loadings - run$fits[[2]]$loadings)) < 1e-6)
  }
  for (kept in list(list(run$polished, ""), list(run$identity, "_identity"))) {
    L <- plain(kept[[1]]$loadings)
    write_matrix(L, file(paste0("_rotated", kept[[2]], ".csv")))
    write_matrix(phi_of(kept[[1]], colnames(L)), file(paste0("_rotated", kept[[2]], "_phi.csv")))
  }
  identity_optimum <- run$criteria[1]
  write_summary(run, file(".txt"), c(
    if (as_read) paste("as_read_criterion", digits17(run$polished_at(2)$criterion)),
    paste("reaching_identity", sum(abs(run$criteria - identity_optimum) <= SAME_CRITERION)),
    paste("random_reaching_best", sum(run$criteria[-(1:given)] <= run$criteria[run$best] + SAME_CRITERION)),
    paste("unspecified", unspecified, if (largest) "largest" else "smallest"),
    paste("order", paste(aligned$names, collapse = " ")),
    paste("reflected", paste(aligned$names[aligned$reflected], collapse = " "))))
  cat(sprintf("%s: identity %s, best %s (%d of %d starts); polished norm %.2g\n", prefix,
              digits17(run$identity$criterion), digits17(run$polished$criterion), run$reaching,
              length(run$fits), run$polished$gradient_norm))
}

if (part_asked("local_optimum")) {
  items <- bfi[, 1:25]
  oblimin_fit <- function(rows) {
    fit <- fa(items[rows, ], nfactors = 5, fm = "minres", rotate = "oblimin")
    phi <- fit$Phi
    dimnames(phi) <- list(colnames(fit$loadings), colnames(fit$loadings))
    list(pattern = plain(fit$loadings), phi = phi)
  }
  # bfi's 25 items, complete cases with an education given: those who finished high school
  # and nothing more (education 2) as A, everyone else as B, five minres factors, oblimin;
  # A's 76 largest loadings in size unspecified. Only the start of B as read finds the best.
  known <- complete.cases(items) & !is.na(bfi$education)
  a <- oblimin_fit(known & bfi$education == 2)
  b <- oblimin_fit(known & bfi$education != 2)
  local_optimum_reference("local_optimum", a$pattern, a$phi, b$pattern, b$phi, unspecified = 76)
  # The same items, every case with an education given (psych's pairwise correlations):
  # college graduates (education 4) as A, everyone else as B; A's 76 smallest loadings in size
  # unspecified. Random starts find the best; the start of B as read creeps along a valley for
  # thousands of steps and is left out.
  known <- !is.na(bfi$education)
  a <- oblimin_fit(known & bfi$education == 4)
  b <- oblimin_fit(known & bfi$education != 4)
  local_optimum_reference("local_optimum_random", a$pattern, a$phi, b$pattern, b$phi, unspecified = 76, largest = FALSE,
                          as_read = FALSE)
}

# How long GPArotation takes for oblimin from the identity and 30 random starts, for the
# engine's own timings to be set beside: bfi (25 x 5) and two made up 99 x 10: a simple
# structure with noise, turned by a random rotation, and loadings drawn at random.
if (part_asked("timing")) {
  set.seed(SEED)
  k <- 10
  made_up <- matrix(rnorm(99 * k, sd = 0.1), 99, k)
  made_up[cbind(1:99, (0:98) %% k + 1)] <- runif(99, 0.4, 0.8)
  made_up <- made_up %*% Random.Start(k)
  random <- matrix(rnorm(99 * k, sd = 0.3), 99, k)
  timed <- list(bfi = unrotated(na.omit(bfi[, 1:25]), nfactors = 5), simple_99x10 = made_up, random_99x10 = random)
  for (name in names(timed)) for (tolerance in list(c(1e-5, 1000), c(1e-7, MAXIT))) {
    A <- timed[[name]]
    set.seed(SEED)
    starts <- c(list(diag(ncol(A))), replicate(30, Random.Start(ncol(A)), simplify = FALSE))
    converged <- 0
    seconds <- system.time(for (Tmat in starts) {
      fit <- suppressWarnings(oblimin(A, Tmat = Tmat, eps = tolerance[1], maxit = tolerance[2]))
      converged <- converged + fit$convergence
    })[["elapsed"]]
    cat(sprintf("timing %s: oblimin, 31 starts, eps %g, maxit %d: %.2f s, %d converged\n", name,
                tolerance[1], tolerance[2], seconds, converged))
  }
}

writeLines(c(
  "Reference figures of the rotation engine, made by make_references.R (its header says what",
  "each file holds) with:",
  R.version.string,
  paste("psych", packageVersion("psych")),
  paste("GPArotation", packageVersion("GPArotation"))),
  "README.txt")

if (length(not_polished)) stop("not polished to POLISH_EPS: ", paste(not_polished, collapse = "; "))
