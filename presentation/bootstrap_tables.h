// The three tables of one group's bootstrap, as both comparison windows and the web page show
// them: each factor's rc and the whole congruence with the bounds of its interval and both
// verdicts, each variable's congruence with its bounds, and the flagged loadings. UTF-8.
//
// The bounds stand in columns of their own, as in the text and CSV reports: each column of
// lower bounds reads down against the verdict bands, right-aligned figures line up, and the
// screen reads cell for cell against a saved report.
#pragma once

#include <string>

#include "presentation/group_tables.h"
#include "solutions/bootstrap_result.h"

namespace tandelo::presentation {

struct CaptionedTable {
  std::string caption;
  GroupTable table;
};

struct BootstrapTables {
  // Factors down and "whole" last; rc (coloured), low, high, verdict, verdict of the low bound.
  CaptionedTable factors;
  // Variables down; congruence (coloured), low, high.
  CaptionedTable variables;
  // A row per flagged loading, named by its variable; factor, target, difference, low, high.
  // No rows when no loading is flagged, and then its caption says so (": none").
  CaptionedTable flagged;
};

// A congruence without a value shows kUndefined, as does the verdict of a lower bound that no
// replicate gave; the captions name the level ("... with its 95% interval").
BootstrapTables BootstrapTablesOf(const solutions::GroupBootstrap& group, const solutions::BootstrapSettings& settings);

}  // namespace tandelo::presentation
