#pragma once
// The NOAA tide stations of the Alabama coast, compiled from data/tide_stations.tsv: harmonic
// stations with their constants, subordinate stations with their reference and offsets.
#include <array>
#include <span>
#include <string_view>

#include "tides/tide_station.h"

namespace veruda::tides {

// NOAA's offsets of a subordinate station from its reference: time in minutes, height as
// reference height x ratio + offset (station units), for highs and lows apart.
struct SubordinateOffsets {
    int highMinutes = 0;
    double highAdd = 0;
    double highRatio = 1;
    int lowMinutes = 0;
    double lowAdd = 0;
    double lowRatio = 1;
};

struct NoaaStation {
    std::string_view id;    // NOAA station id, e.g. "8737048"
    std::string_view name;  // as NOAA names it, with its state
    double latitude = 0;    // degrees, north positive
    double longitude = 0;   // degrees, east positive
    std::string_view zone;  // IANA time zone
    std::string_view datum;
    bool metres = false;   // units of the heights: metres, else feet
    double meanLevel = 0;  // mean water level above the datum (harmonic stations)
    // Amplitudes (station units) and Greenwich epochs (degrees) in the constituent order of
    // TideConstituents(); amplitude 0 for a constituent not used.
    std::array<double, kConstituentCount> amplitude{};
    std::array<double, kConstituentCount> epoch{};
    std::string_view reference;  // id of the reference station; empty for a harmonic one
    SubordinateOffsets offsets;

    bool Subordinate() const { return !reference.empty(); }
};

// Every station of the table, harmonic ones first.
std::span<const NoaaStation> StationTable();

// The constituent speeds the table's constants go with, degrees per hour, in the order of
// TideConstituents().
const std::array<double, kConstituentCount>& StationConstituentSpeeds();

// The station of a NOAA id; null when the table has none.
const NoaaStation* StationById(std::string_view id);

// The station a subordinate station takes its turns from (itself for a harmonic station).
const NoaaStation& ReferenceOf(const NoaaStation& station);

// The datum of the station's heights: a subordinate station's are its reference's.
std::string_view DatumOf(const NoaaStation& station);

}  // namespace veruda::tides
