#pragma once
// A place's position and zone as every CSV and JSON output gives them: signed decimal
// degrees, north and east positive, to 4 decimals (about 11 m), and the tz database name of
// the zone. Inside, the program keeps degrees x 100 + minutes with north and west positive
// and the zone as hours west; the 1994 screens show that form.
#include <string>

namespace veruda::platform {

// 3228 (32°28' N) gives "32.4667"; -3352 gives "-33.8667".
std::string LatitudeDegreesText(int ddmmNorth);
// 8628 (86°28' W) gives "-86.4667"; -15112 (151°12' E) gives "151.2000".
std::string LongitudeDegreesText(int ddmmWest);

// The tz database zone of a zone N hours west: America/Chicago for 6 (the six zones of
// ZoneNameForHoursWest), else the fixed zone Etc/GMT+N (Etc/GMT-9 for 9 hours east).
std::string ZoneNameOf(int hoursWest);

}  // namespace veruda::platform
