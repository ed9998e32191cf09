// How one field's text is read: sample sizes, counts and seeds in digits alone, the salience
// cut-off, the flag threshold and a rotation's settings as decimal numbers (full stop or
// decimal comma, an exponent allowed), a choice by its key. Every front end reads its fields through these, so a text means the same typed
// into a window, written on the command line or entered in the page. Numbers never depend
// on the locale.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tandelo::requests {

// The most random orders per matched pair: ample for a chance share, and still minutes of
// work on a large comparison rather than days.
inline constexpr std::uint64_t kMostPermutations = 1'000'000;

// What a salience cut-off means, as every comparison's row of it says.
inline constexpr std::string_view kSalienceHelp =
    "Loadings at least this large in size, plus or minus, are salient (for s); from 0 to .9999";

// Why a text was refused.
enum class FieldProblem {
  NotWholeNumber,    // sizes, permutations and seeds are digits alone
  Negative,
  TooLarge,          // beyond kMostPermutations, or beyond what the count can hold
  CutoffMissing,
  CutoffNotNumber,
  CutoffOutOfRange,  // its size beyond .9999
  NotANumber,        // a threshold that is no number of 0 or more
  UnknownChoice,     // not one of the field's keys
  WrongCount,        // a list of another length than the groups
  ReservedName,      // a label that is empty, given twice or the consensus's name
  TooSmall,          // a count below the least the field takes
  NumberOutOfRange,  // a number below the least the field takes
  Missing,           // a field the request needs left blank
  NotApplicable,     // a field the rest of the request has no use for
};

// The text in quotes and on one line (each line break a space), for a message.
std::string QuotedOnOneLine(std::string_view text);

// A field's text that breaks its rule.
struct RequestFault {
  std::string key;      // the field's key in its option table
  std::string message;  // one line that begins with the field's name
  FieldProblem problem = FieldProblem::NotWholeNumber;
};

// One field's text with the name messages give it, and the first fault of a request.
class FieldReader {
 public:
  FieldReader(std::string_view key, std::string_view name, std::string_view text, std::optional<RequestFault>& fault)
      : key_(key), name_(name), text_(text), fault_(fault) {}

  std::string_view Text() const { return text_; }
  std::string_view Trimmed() const;

  // Blank: 0 (no chi-square).
  std::int64_t Subjects();
  // Blank: 0 (none); at most kMostPermutations.
  std::uint64_t Permutations() { return Count(0, kMostPermutations, "random orders"); }
  // A count of digits alone from `least` to `most` of `things` ("random starts"); blank: 0.
  std::uint64_t Count(std::uint64_t least, std::uint64_t most, std::string_view things);
  // Blank: `blank`; any 64-bit number.
  std::uint64_t Seed(std::uint64_t blank);
  // Blank: 0 (every core).
  unsigned Threads();
  // Must be given; its size is taken, at most .9999.
  double Cutoff();
  // A decimal number of 0 or more.
  double Threshold();
  // A finite decimal number of at least `least` (above it when `leastExcluded`); `example`
  // is one to enter instead.
  double Number(std::string_view example, double least = -std::numeric_limits<double>::infinity(),
                bool leastExcluded = false);
  // "true" (as a flag sets it) or blank.
  bool Flag() const { return Trimmed() == "true"; }
  // The index of the key among `keys`, or a fault naming them.
  std::size_t Choice(std::span<const std::string_view> keys);

  // Refuses the text; keeps only a request's first fault. Returns 0 for the caller to store.
  double Refuse(FieldProblem problem, std::string_view told);
  // The text as typed, in quotes and on one line, for a message.
  std::string Quoted() const;

 private:
  // A whole number of digits alone up to `largest`, blank giving `blank`; or the problem.
  struct Whole {
    std::uint64_t value = 0;
    std::optional<FieldProblem> problem;
  };
  Whole ReadWhole(std::uint64_t largest, std::uint64_t blank) const;

  std::string_view key_;
  std::string_view name_;
  std::string_view text_;
  std::optional<RequestFault>& fault_;
};

}  // namespace tandelo::requests
