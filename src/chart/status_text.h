#pragma once
// Status bar texts. A few are kept in the program in a scrambled form: every byte raised by
// kScrambleOffset, ended by a byte equal to the offset. Scrambled bytes all lie above the
// ASCII characters that plain texts use, which is how a scrambled text is told apart.
#include <string>
#include <string_view>

namespace veruda::chart {

inline constexpr unsigned char kScrambleOffset = 0x81;
inline constexpr std::size_t kStatusBufferSize = 80;  // a scrambled text has at most 79 characters

inline constexpr std::string_view kAstronomyStatus = "Performing Astronomy Calculations ...";
inline constexpr std::string_view kTideStatus = "Calculating Oceanographics and Plotting ...";
inline constexpr std::string_view kPredictionStatus = "Calculating Predictions ...";
inline constexpr std::string_view kSmoothingStatus =
    "Computing and Smoothing Fishing Prediction Curve ...";
inline constexpr std::string_view kCorrectStatus = "Please correct and try again.";
// After a printer problem only P still does something of its own; every other key leaves.
inline constexpr std::string_view kAfterPrintErrorStatus = "P: print again  Any other key: end";

// True when the text is stored scrambled (its first byte lies above the plain characters).
bool IsScrambled(std::string_view text);

// The text as it is shown: a scrambled text unscrambled (at most 79 characters), any other
// text unchanged.
std::string PlainStatusText(std::string_view text);

// The status text shown when the chart is complete and after a printer error, scrambled.
std::string_view ClosingStatusText();

}  // namespace veruda::chart
