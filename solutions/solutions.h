// Whole factor solutions: loading matrices read from delimited text, their variables
// aligned, every pair of factors compared by the engine's three indices, the factors
// matched one to one with reflection, and a chance baseline; or B rotated toward A
// (orthogonal Procrustes) and compared factor by factor, with the agreement of the whole
// solutions. Standard library, engine and Eigen (out of sight of these headers); no output
// of its own: errors are one family (solutions::Error: InputError for texts, SolutionError
// for loadings and settings), progress goes through a callback.
#pragma once

#include "solutions/chance_baseline.h"
#include "solutions/comparison.h"
#include "solutions/error.h"
#include "solutions/input_error.h"
#include "solutions/loading_matrix.h"
#include "solutions/progress.h"
#include "solutions/rotated_comparison.h"
#include "solutions/variable_alignment.h"
#include "solutions/verdict.h"
