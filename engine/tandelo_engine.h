// The factor comparison engine: checks and parses the six entry texts, computes the
// coefficient of congruence, the chi-square goodness of fit and the salient variable
// similarity index, and builds the texts of the output fields. Standard library only.
#pragma once

#include "engine/calculate.h"
#include "engine/calculation_request.h"
#include "engine/congruence.h"
#include "engine/goodness_of_fit.h"
#include "engine/input_rules.h"
#include "engine/messages.h"
#include "engine/number_text.h"
#include "engine/pair_indices.h"
#include "engine/parse_number.h"
#include "engine/salience.h"
