#pragma once
// Where a place is, as the program holds it: degrees x 100 + minutes, north and west
// positive, and the whole hours west of Greenwich of its standard time.

namespace veruda::platform {

struct PlaceCoordinates {
    int latitude = 0;
    int longitude = 0;
    int timeZone = 0;
};

}  // namespace veruda::platform
