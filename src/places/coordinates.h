#pragma once
// Coordinates typed on the command line. The program holds a position as degrees x 100 +
// minutes with latitude north and longitude west positive (3228 8628 is Prattville); a GPS
// shows decimal degrees with west negative (32.4739 -86.4597). Both forms are read: a
// value with a sign or a decimal point is decimal degrees, a bare integer is DDMM.
#include <string>
#include <string_view>

#include "places/gazetteer.h"

namespace veruda::places {

enum class Axis { kLatitude, kLongitude };

struct ParsedValue {
    bool ok = false;
    int value = 0;      // DDMM (north and west positive), or hours west for a time zone
    std::string error;  // why the text was refused, for a message after the option and text
};

// DDMM ("3228", "8628"), decimal degrees ("32.4739", "-86.4597", "+32"), or degrees with a
// hemisphere letter before or after them, as decimals or with minutes and seconds ("32.47N",
// "86.47W", "86°28'W", "N 32°28'30\""), rounded to the nearest minute. A latitude reaches
// at most 90 degrees, a longitude 180.
ParsedValue ParseCoordinate(std::string_view text, Axis axis);

inline constexpr int MinTimeZone = 5;   // Eastern
inline constexpr int MaxTimeZone = 10;  // Hawaii

// Whole hours west of Greenwich of local standard time, MinTimeZone to MaxTimeZone, or the
// tz database name of one of those zones (America/Chicago is 6).
ParsedValue ParseTimeZone(std::string_view text);

// Places within this distance of a gazetteer place take its zone when no --tz is given.
inline constexpr double kZoneFromGazetteerKm = 100;

struct PositionResult {
    bool ok = false;
    int latitude = 0, longitude = 0;  // DDMM, north and west positive
    int timeZone = 0;                 // hours west
    std::string error;                // the whole message, naming the option
};

// --lat, --lon and --tz as typed (an empty --tz: none given). Without a zone, a position
// within kZoneFromGazetteerKm of a gazetteer place takes that place's zone; farther away a
// zone is required. A longitude east of Greenwich is refused with the west one as the hint
// (every zone of the clock lies west of Greenwich).
PositionResult ResolvePosition(std::string_view latitude, std::string_view longitude,
                               std::string_view timeZone, const Gazetteer& gazetteer);

}  // namespace veruda::places
