#include "tides/station_table.h"

namespace veruda::tides {

const NoaaStation* StationById(std::string_view id) {
    for (const NoaaStation& s : StationTable())
        if (s.id == id) return &s;
    return nullptr;
}

const NoaaStation& ReferenceOf(const NoaaStation& station) {
    if (!station.Subordinate()) return station;
    // The table's generator refuses a subordinate station without its reference.
    const NoaaStation* reference = StationById(station.reference);
    return reference ? *reference : station;
}

std::string_view DatumOf(const NoaaStation& station) {
    return station.datum.empty() ? ReferenceOf(station).datum : station.datum;
}

}  // namespace veruda::tides
