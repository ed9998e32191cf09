// The fixed texts the engine shows through ShowMessage, exactly as the user reads them.
#pragma once

#include <string_view>

namespace tandelo::messages {

inline constexpr std::string_view kVariablesRange = "Variables must range from 2-99";
inline constexpr std::string_view kSubjectsTooFew =
    "Number of subjects must be greater than 4. Chi-Square significance test will not be calculated.";
inline constexpr std::string_view kSalienceRange = "Salience must be > .00 and less than .9999";
// Two blanks after "data": the message's fixed wording, kept exactly.
inline constexpr std::string_view kNoDataFactor1 = "No data  for Factor 1";
inline constexpr std::string_view kNoDataFactor2 = "No data  for Factor 2";
inline constexpr std::string_view kAccuracyFactor1 = "Please check the accuracy of your Factor 1 data";
inline constexpr std::string_view kAccuracyFactor2 = "Please check the accuracy of your Factor 2 data";
inline constexpr std::string_view kAllZeroFactor1 = "Factor 1 loadings are all zero. Please verify data.";
inline constexpr std::string_view kAllZeroFactor2 = "Factor 2 loadings are all zero. Please verify data.";

// Every text above, for callers that check a message is one of the engine's own.
inline constexpr std::string_view kAll[] = {
    kVariablesRange,  kSubjectsTooFew,   kSalienceRange,  kNoDataFactor1, kNoDataFactor2,
    kAccuracyFactor1, kAccuracyFactor2, kAllZeroFactor1, kAllZeroFactor2,
};

}  // namespace tandelo::messages
