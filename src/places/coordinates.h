#pragma once
// Coordinates typed on the command line. The program holds a position as degrees x 100 +
// minutes with latitude north and longitude west positive (3228 8628 is Prattville); a GPS
// shows decimal degrees with west negative (32.4739 -86.4597). Both forms are read: a
// value with a sign or a decimal point is decimal degrees, a bare integer is DDMM.
#include <string>
#include <string_view>

namespace veruda::places {

enum class Axis { kLatitude, kLongitude };

struct ParsedValue {
    bool ok = false;
    int value = 0;      // DDMM (north and west positive), or hours west for a time zone
    std::string error;  // why the text was refused, for a message after the option and text
};

// DDMM ("3228", "8628") or decimal degrees ("32.4739", "-86.4597", "+32"), rounded to the
// nearest minute. A latitude reaches at most 90 degrees, a longitude 180.
ParsedValue ParseCoordinate(std::string_view text, Axis axis);

inline constexpr int MinTimeZone = 5;   // Eastern
inline constexpr int MaxTimeZone = 10;  // Hawaii

// Whole hours west of Greenwich of local standard time, MinTimeZone to MaxTimeZone.
ParsedValue ParseTimeZone(std::string_view text);

}  // namespace veruda::places
