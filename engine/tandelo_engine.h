// The factor comparison engine: checks and parses the six entry texts, computes the
// coefficient of congruence, the chi-square goodness of fit and the salient variable
// similarity index, and builds the texts of the output fields. Standard library only.
#pragma once

#include "calculate.h"
#include "calculation_request.h"
#include "congruence.h"
#include "goodness_of_fit.h"
#include "input_rules.h"
#include "messages.h"
#include "number_chars.h"
#include "number_text.h"
#include "pair_indices.h"
#include "parse_number.h"
#include "salience.h"
