// Whole factor solutions: loading matrices read from delimited text, their variables
// aligned, every pair of factors compared by the engine's three indices, the factors
// matched one to one with reflection, and a chance baseline. Standard library and engine
// only; no output of its own: errors are InputError, progress goes through a callback.
#pragma once

#include "solutions/chance_baseline.h"
#include "solutions/comparison.h"
#include "solutions/input_error.h"
#include "solutions/loading_matrix.h"
#include "solutions/progress.h"
#include "solutions/variable_alignment.h"
#include "solutions/verdict.h"
