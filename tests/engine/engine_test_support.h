// Shared by the engine tests: a message recorder and the four worked samples.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/tandelo_engine.h"

namespace tandelo::testing {

// Records messages in the order shown. The callback from show() holds a pointer to this object, so
// the log must neither be moved nor destroyed while the callback is in use. Each text is copied,
// as the view it arrives in may not last.
struct MessageLog {
  std::vector<std::string> messages;
  ShowMessage show() {
    return [this](std::string_view text) { messages.emplace_back(text); };
  }
};

// Expected results are the exact texts of the output fields, sign and spacing included, as in "+
// .9985".
struct WorkedSample {
  const char* name;
  CalculationRequest request;  // loadings typed one per line, no final line break
  const char* rc;
  const char* chiSquare;
  const char* p;
  const char* s;
  friend void PrintTo(const WorkedSample& c, std::ostream* os) { *os << c.name; }
};

inline const std::vector<WorkedSample>& WorkedSamples() {
  // Built on the first call and kept until the program ends, so it can be used by initializers
  // that run before main.
  static const std::vector<WorkedSample> samples = {
      {"Sample1",
       {"5", "100", "100", ".30", ".996\n.007\n.982\n.449\n-.004", ".981\n.015\n.963\n.524\n-.022"},
       "+ .9985", "7.335", ".01", "1.000"},
      {"Sample2",
       {"13", "100", "100", ".30",
        "-.089\n.004\n-.090\n.090\n.801\n.809\n.901\n.591\n.919\n.164\n.077\n-.177\n-.061",
        ".248\n.089\n-.011\n.121\n.324\n.214\n.243\n.291\n.198\n.757\n.651\n.703\n.619"},
       "+ .3613", "29.83", ".001", "0.200"},
      {"Sample3",
       {"11", "128", "97", ".40", ".83\n.68\n.65\n.70\n.73\n.48\n.42\n.48\n.53\n.61\n.42",
        ".79\n.65\n.74\n.70\n.79\n.59\n.59\n.63\n.55\n.50\n.37"},
       "+ .9904", "1.082", ".50", "0.952"},
      {"Sample4",
       {"13", "1940", "1460", ".30", ".60\n.67\n.47\n.67\n.65\n.64\n.55\n.37\n.75\n.49\n.79\n.78\n.79",
        ".61\n.69\n.49\n.71\n.63\n.64\n.58\n.31\n.75\n.52\n.78\n.78\n.77"},
       "+ .9992", "1.328", ".25", "1.000"},
  };
  return samples;
}

// A request whose checks all pass and whose loadings are given line by line.
inline CalculationRequest RequestWith(std::string variables, std::string column1, std::string column2,
                                      std::string subjects1 = "100", std::string subjects2 = "100",
                                      std::string salience = ".30") {
  // The request takes the subjects and the cut-off before the columns, unlike this function's
  // parameters. All six are strings, so a mix-up would still compile.
  return {std::move(variables), std::move(subjects1), std::move(subjects2),
          std::move(salience),  std::move(column1),   std::move(column2)};
}

}  // namespace tandelo::testing
