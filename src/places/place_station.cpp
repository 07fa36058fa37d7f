#include <cmath>

#include "places/place.h"
#include "platform/local_time.h"

namespace veruda::places {

namespace {

// Degrees x 100 + minutes (north and west positive) as decimal degrees, and back.
double Degrees(int value) {
    return value / 100 + (value % 100) / 60.0;
}

int DegreesMinutes(double degrees) {
    const double a = std::fabs(degrees);
    int whole = static_cast<int>(a);
    int minutes = static_cast<int>(std::lround((a - whole) * 60));
    if (minutes == 60) ++whole, minutes = 0;
    return (whole * 100 + minutes) * (degrees < 0 ? -1 : 1);
}

}  // namespace

void UseNoaaStation(Place& place, const tides::NoaaStation* chosen) {
    const double latitude = Degrees(place.coordinates.latitude);
    const double longitude = -Degrees(place.coordinates.longitude);
    place.noaa = tides::StationOfPlace(latitude, longitude);
    if (chosen) {
        place.noaa.station = chosen;
        place.noaa.nearest = {
            chosen, tides::DistanceKm(latitude, longitude, chosen->latitude, chosen->longitude)};
    }
}

Place ForEdition(Place place, int year) {
    constexpr int kEditionOf1994 = 1994;
    if (year != kEditionOf1994 && place.noaa.nearest.station == nullptr) UseNoaaStation(place);
    return place;
}

Place NoaaStationPlace(const tides::NoaaStation& station) {
    int zone = 6;
    for (int hours = 5; hours <= 10; ++hours)
        if (const char* name = platform::ZoneNameForHoursWest(hours); name && station.zone == name)
            zone = hours;
    Place place = CoordinatesPlace(
        {DegreesMinutes(station.latitude), -DegreesMinutes(station.longitude), zone},
        std::string(station.name));
    place.noaa.station = &station;
    place.noaa.nearest = {&station, 0.0};  // the place is the station
    return place;
}

}  // namespace veruda::places
