#pragma once
// The year of the original edition, the default of every year parameter below the shell.
// The program itself predicts for the clock's year unless told otherwise.

namespace veruda::platform {

inline constexpr int kDefaultForecastYear = 1994;

}  // namespace veruda::platform
