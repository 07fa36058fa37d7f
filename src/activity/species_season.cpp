#include "activity/species_season.h"

namespace veruda::activity {

namespace {

constexpr std::array<SpeciesSeason, kSpeciesCount> kSpecies{{
    {"Catfish",
     {{{0, 2, 1},
       {97, 25, 6},
       {133, 80, 133},
       {157, 50, 0},
       {168, 50, 5},
       {210, 100, 132},
       {312, 2, 0},
       {365, 2, 0}}}},
    {"Crappie",
     {{{0, 10, 0},
       {37, 10, 13},
       {68, 90, 131},
       {174, 20, 0},
       {221, 20, 4},
       {248, 50, 133},
       {278, 10, 0},
       {365, 10, 0}}}},
    {"Largemouth Bass",
     {{{0, 10, 0},
       {37, 10, 4},
       {113, 90, 134},
       {174, 5, 0},
       {248, 5, 3},
       {300, 50, 132},
       {350, 5, 0},
       {365, 5, 0}}}},
    {"Striped Bass",
     {{{0, 80, 130},
       {133, 25, 10},
       {151, 70, 0},
       {210, 70, 0},
       {265, 70, 134},
       {290, 30, 6},
       {332, 90, 0},
       {365, 90, 0}}}},
    {"Sunfish",
     {{{0, 2, 0},
       {84, 2, 8},
       {133, 95, 134},
       {181, 25, 0},
       {234, 25, 3},
       {265, 50, 136},
       {290, 2, 0},
       {365, 2, 0}}}},
    {"Trout",
     {{{0, 50, 0},
       {43, 50, 80},
       {45, 90, 131},
       {181, 0, 0},
       {299, 0, 90},
       {304, 90, 130},
       {332, 75, 131},
       {365, 50, 0}}}},
    {"Walleye",
     {{{0, 30, 3},
       {68, 80, 133},
       {133, 5, 129},
       {151, 2, 0},
       {151, 2, 0},
       {151, 2, 0},
       {300, 2, 1},
       {365, 25, 0}}}},
    {"White Bass",
     {{{0, 20, 0},
       {51, 20, 7},
       {97, 95, 132},
       {168, 25, 0},
       {234, 25, 2},
       {265, 40, 134},
       {290, 2, 0},
       {365, 2, 0}}}},
    {"Speckled Trout",
     {{{0, 10, 0},
       {105, 10, 7},
       {151, 90, 0},
       {185, 90, 134},
       {221, 40, 0},
       {249, 40, 4},
       {309, 95, 133},
       {365, 20, 0}}}},
    {"Redfish",
     {{{0, 10, 0},
       {20, 10, 7},
       {71, 95, 134},
       {126, 15, 0},
       {221, 15, 6},
       {269, 90, 0},
       {341, 90, 140},
       {365, 20, 0}}}},
    {"Flounder",
     {{{0, 20, 0},
       {144, 20, 5},
       {175, 60, 0},
       {211, 60, 0},
       {258, 60, 3},
       {309, 100, 132},
       {350, 60, 0},
       {365, 60, 0}}}},
    {"Black Drum",
     {{{0, 20, 0},
       {9, 20, 11},
       {31, 80, 0},
       {105, 80, 139},
       {126, 20, 0},
       {279, 20, 6},
       {325, 90, 135},
       {365, 20, 0}}}},
    {"Croaker",
     {{{0, 0, 0},
       {60, 0, 3},
       {162, 80, 134},
       {211, 10, 0},
       {258, 10, 10},
       {293, 95, 136},
       {341, 0, 0},
       {365, 0, 0}}}},
    {"Pompano",
     {{{0, 0, 0},
       {60, 0, 5},
       {114, 70, 135},
       {144, 20, 0},
       {227, 20, 7},
       {258, 70, 133},
       {312, 0, 0},
       {365, 0, 0}}}},
    {"Sheepshead",
     {{{0, 85, 0},
       {52, 85, 136},
       {83, 20, 0},
       {158, 20, 0},
       {227, 20, 0},
       {279, 20, 9},
       {309, 85, 0},
       {365, 85, 0}}}},
    {"Spanish Mackerel",
     {{{0, 0, 0},
       {60, 0, 5},
       {114, 70, 135},
       {144, 20, 0},
       {211, 20, 7},
       {242, 70, 133},
       {293, 0, 0},
       {365, 0, 0}}}},
    {"Sailfish",
     {{{0, 0, 0},
       {144, 0, 3},
       {158, 10, 6},
       {197, 70, 135},
       {237, 5, 129},
       {258, 0, 0},
       {300, 0, 0},
       {365, 0, 0}}}},
    {"Tarpon",
     {{{0, 0, 0},
       {105, 0, 4},
       {158, 50, 136},
       {190, 10, 0},
       {258, 10, 6},
       {279, 40, 132},
       {325, 0, 0},
       {365, 0, 0}}}},
}};

}  // namespace

const std::array<SpeciesSeason, kSpeciesCount>& SpeciesTable() {
    return kSpecies;
}

int SlopeOf(std::uint8_t code) {
    return code <= 128 ? code : 128 - code;
}

int SeasonalValue(const SpeciesSeason& species, int d) {
    std::size_t chosen = species.entries.size() - 1;
    for (std::size_t e = 0; e < species.entries.size(); ++e) {
        if (species.entries[e].day >= d) {
            chosen = e == 0 ? 0 : e - 1;
            break;
        }
    }
    const SeasonEntry& entry = species.entries[chosen];
    // Integer arithmetic, the division truncating toward zero.
    int value = entry.value + SlopeOf(entry.slopeCode) * (d - entry.day) / 4;
    return value < 0 ? 0 : value;
}

std::vector<LegendLine> LegendOrder(int first, int count, int d) {
    std::vector<LegendLine> lines;
    for (int s = first; s < first + count && s < kSpeciesCount; ++s)
        lines.push_back({s, SeasonalValue(kSpecies[static_cast<std::size_t>(s)], d)});
    // Bubble sort that swaps only on a strictly smaller earlier value: ties keep table order.
    for (std::size_t pass = 0; pass + 1 < lines.size(); ++pass) {
        for (std::size_t j = 0; j + 1 < lines.size() - pass; ++j) {
            if (lines[j].value < lines[j + 1].value) std::swap(lines[j], lines[j + 1]);
        }
    }
    return lines;
}

}  // namespace veruda::activity
