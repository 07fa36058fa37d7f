#include "places/nearest_station.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>

#include "places/place_resolver.h"

namespace veruda::places {

namespace {

double Radians(int ddmm) {
    const int sign = ddmm < 0 ? -1 : 1;
    const int a = std::abs(ddmm);
    return sign * (a / 100 + (a % 100) / 60.0) * std::numbers::pi / 180.0;
}

}  // namespace

double DistanceKm(int latitude1, int longitude1, int latitude2, int longitude2) {
    constexpr double kEarthRadiusKm = 6371.0;
    const double p1 = Radians(latitude1), p2 = Radians(latitude2);
    const double dp = p2 - p1, dl = Radians(longitude2) - Radians(longitude1);
    const double h = std::sin(dp / 2) * std::sin(dp / 2) +
                     std::cos(p1) * std::cos(p2) * std::sin(dl / 2) * std::sin(dl / 2);
    return 2 * kEarthRadiusKm * std::asin(std::sqrt(std::min(1.0, h)));
}

std::optional<NearestStation> FindNearestStation(int latitude, int longitude,
                                                 const Gazetteer& gazetteer) {
    std::optional<NearestStation> best;
    for (int g = 0; g < gazetteer.CoastalGroupCount(); ++g) {
        const CoastalGroup& group = *gazetteer.Coastal(g);
        for (int s = 0; s < group.stationCount; ++s) {
            const CoastalStation& station = group.stations[s];
            const double km = DistanceKm(latitude, longitude, station.latitude, station.longitude);
            if (!best || km < best->kilometres) {
                best = NearestStation{&station,
                                      {static_cast<std::int16_t>(gazetteer.RegionCount()),
                                       static_cast<std::int16_t>(g), static_cast<std::int16_t>(s)},
                                      km};
            }
        }
    }
    return best;
}

std::string NotATideStationMessage(std::string_view placeName, int latitude, int longitude,
                                   const Gazetteer& gazetteer) {
    // Appended, not "x" + std::string(...): GCC 12 at -O2 warns falsely (-Wrestrict) on that.
    std::string message(1, '"');
    message.append(placeName).append("\" is not a tide station");
    const std::optional<NearestStation> nearest =
        FindNearestStation(latitude, longitude, gazetteer);
    if (!nearest) return message;
    char distance[64];
    std::snprintf(distance, sizeof distance, "%.0f km (%.0f miles)", nearest->kilometres,
                  nearest->kilometres / 1.609344);
    message.append("; the nearest is ")
        .append(nearest->station->name)
        .append(" (")
        .append(SelectionText(nearest->selection))
        .append("), ")
        .append(distance)
        .append(" away");
    return message;
}

}  // namespace veruda::places
