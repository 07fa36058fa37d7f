#pragma once
// The one place of a request: what the command line, the server and every report take, from
// a gazetteer entry, a special place, a tide station or bare coordinates.
#include <string>
#include <utility>

#include "places/selection.h"
#include "platform/place_coordinates.h"
#include "tides/station_lookup.h"
#include "tides/tide_station.h"

namespace veruda::places {

struct Place {
    enum class Kind { kGazetteer, kSpecial, kTideStation, kCoordinates };
    Kind kind = Kind::kCoordinates;
    std::string
        name;  // code page 437 bytes as shown (a leading dot stripped); empty for coordinates
    std::string area;  // the area, the coastal group or "'Special' Places"; empty for coordinates
    Selection selection;  // its entry in the pick lists (not for coordinates)
    platform::PlaceCoordinates coordinates;
    // At a tide station: the reference station's constants, the station's own identifier
    // where it has one, and the place's offsets from the reference station.
    const tides::TideStation* station = nullptr;
    std::string stationId;
    int timeDifference = 0;  // hours x 100 + minutes
    int heightRatio = 100;   // percent of the reference station's range
    // The current edition: the NOAA station whose tides the place has (within 20 km, or the
    // one asked for) and the nearest station with its distance; the 1994 edition leaves it
    // empty and keeps the constants above.
    tides::PlaceStation noaa{};

    bool IsTideStation() const { return kind == Kind::kTideStation && station != nullptr; }
};

// The current edition's tides for a place: the station given, else the station within 20 km
// of its coordinates; the nearest station and its distance are kept either way.
void UseNoaaStation(Place& place, const tides::NoaaStation* chosen = nullptr);

// The place as the edition of the year predicts it: in the current edition (every year but
// 1994) with the NOAA station within reach, unless it has one already.
Place ForEdition(Place place, int year);

// A NOAA station as the place itself: its name, position and zone, with its own tides.
Place NoaaStationPlace(const tides::NoaaStation& station);

// A place given by its coordinates (no tide), with a name to show or none.
inline Place CoordinatesPlace(const platform::PlaceCoordinates& coordinates,
                              std::string name = {}) {
    Place place;
    place.coordinates = coordinates;
    place.name = std::move(name);
    return place;
}

}  // namespace veruda::places
