#pragma once
// The seasonal activity of the legend's species: for each species eight entries of day of the
// year, value in percent and slope code, and the legend order for a day.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace veruda::activity {

struct SeasonEntry {
    std::uint16_t day;  // day number of the year, non-decreasing within a species
    std::uint8_t value;
    std::uint8_t slopeCode;  // up to 128 the slope itself, above 128 the slope 128 - code
};

struct SpeciesSeason {
    std::string_view name;
    std::array<SeasonEntry, 8> entries;
};

inline constexpr int kSpeciesCount = 18;
inline constexpr int kFreshwaterSpecies = 8;  // 0..7; 8..17 are saltwater

const std::array<SpeciesSeason, kSpeciesCount>& SpeciesTable();

// Slope in percent per 4 days of a slope code.
int SlopeOf(std::uint8_t code);

// The species' value on day number d: the entry before the first whose day is not below d (the
// last entry when every day is below d), extended by its slope; never negative.
int SeasonalValue(const SpeciesSeason& species, int d);

struct LegendLine {
    int species;
    int value;
};

// The species first..first+count-1 with their values on day d, largest first; equal values
// keep the table order.
std::vector<LegendLine> LegendOrder(int first, int count, int d);

}  // namespace veruda::activity
