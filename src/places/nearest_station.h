#pragma once
// The tide station nearest to a place that has none, for the message of the tide report.
#include <optional>
#include <string>
#include <string_view>

#include "places/gazetteer.h"
#include "places/selection.h"

namespace veruda::places {

// Great-circle distance between two positions of degrees x 100 + minutes (north and west
// positive), in kilometres.
double DistanceKm(int latitude1, int longitude1, int latitude2, int longitude2);

struct NearestStation {
    const CoastalStation* station = nullptr;
    Selection selection;  // through "Coastal Area"
    double kilometres = 0;
};

// The closest station of all coastal groups (the first of equals); nothing when the
// gazetteer has no stations.
std::optional<NearestStation> FindNearestStation(int latitude, int longitude,
                                                 const Gazetteer& gazetteer);

// "\"NAME\" is not a tide station; the nearest is STATION (R,A,P), N km (M miles) away", or
// without the second part when the gazetteer has no stations.
std::string NotATideStationMessage(std::string_view placeName, int latitude, int longitude,
                                   const Gazetteer& gazetteer);

}  // namespace veruda::places
