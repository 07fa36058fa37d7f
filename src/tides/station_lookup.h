#pragma once
// Finding a NOAA station: by its id or its name as typed, by nearness to a position, and the
// station whose tides a place uses.
//
//   StationLookup found = FindStation("mobile state");  // Mobile (Mobile State Docks)
//   PlaceStation here = StationOfPlace(30.2547, -88.1097);  // Dauphin Island, 0.2 km
#include <string>
#include <string_view>
#include <vector>

#include "tides/station_table.h"

namespace veruda::tides {

// A place within this distance of a station has that station's tides.
inline constexpr double kStationReachKm = 20.0;

// Great-circle distance in kilometres between two positions in degrees (north and east
// positive).
double DistanceKm(double latitude1, double longitude1, double latitude2, double longitude2);

struct StationDistance {
    const NoaaStation* station = nullptr;
    double kilometres = 0;
};

// The `count` stations nearest to a position, nearest first.
std::vector<StationDistance> NearestStations(double latitude, double longitude, std::size_t count);

struct StationLookup {
    const NoaaStation* station = nullptr;         // found
    std::vector<const NoaaStation*> candidates;   // the text fits several: all of them
    std::vector<const NoaaStation*> suggestions;  // it fits none: the nearest spellings
    std::string error;                            // the message when nothing was found
};

// A NOAA id, else a name matched without regard to letter case: the whole name (or its part
// before the state, or before its first comma), else a unique beginning of the name, else a unique
// beginning of one of its words ("mobile state" finds "Mobile (Mobile State Docks), Alabama").
// Blanks around the text are ignored.
StationLookup FindStation(std::string_view text);

// The station whose tides a place uses: the nearest station when it lies within
// kStationReachKm, else none; the nearest station and its distance in either case.
struct PlaceStation {
    const NoaaStation* station = nullptr;
    StationDistance nearest;
};
PlaceStation StationOfPlace(double latitude, double longitude);

// "Tides of Dauphin Island, Mobile Bay, Alabama (NOAA 8735180), 0.2 km away" or "No tides:
// the nearest station, ... (NOAA ...), is 31 km away".
std::string PlaceStationLine(const PlaceStation& place);

// "2.6 km", "31 km": a tenth below 10 km.
std::string Kilometres(double km);

// "Mobile (Mobile State Docks), Alabama (NOAA 8737048)"
std::string StationLabel(const NoaaStation& station);

}  // namespace veruda::tides
