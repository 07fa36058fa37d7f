// The species table and legend order, the moon phrases and the status texts.
#include <gtest/gtest.h>

#include "activity/species_season.h"
#include "chart/moon_line.h"
#include "chart/status_text.h"

namespace veruda::chart {
namespace {

const activity::SpeciesSeason& Species(std::string_view name) {
    for (const activity::SpeciesSeason& s : activity::SpeciesTable())
        if (s.name == name) return s;
    ADD_FAILURE() << name;
    return activity::SpeciesTable()[0];
}

TEST(SpeciesSeason, TableHoldsEighteenSpeciesWithOrderedDays) {
    ASSERT_EQ(activity::SpeciesTable().size(), 18u);
    EXPECT_EQ(activity::SpeciesTable()[0].name, "Catfish");
    EXPECT_EQ(activity::SpeciesTable()[7].name, "White Bass");
    EXPECT_EQ(activity::SpeciesTable()[8].name, "Speckled Trout");
    EXPECT_EQ(activity::SpeciesTable()[17].name, "Tarpon");
    for (const activity::SpeciesSeason& s : activity::SpeciesTable()) {
        EXPECT_EQ(s.entries.front().day, 0) << s.name;
        EXPECT_EQ(s.entries.back().day, 365) << s.name;
        for (std::size_t e = 1; e < s.entries.size(); ++e)
            EXPECT_LE(s.entries[e - 1].day, s.entries[e].day) << s.name;
    }
}

TEST(SpeciesSeason, SeasonalValues) {
    struct Case {
        const char* name;
        int d;
        int value;
    };
    const Case cases[] = {
        {"Catfish", 100, 29},     // entry 97: 25 + 6 x 3 / 4
        {"Catfish", 97, 26},      // on an entry's own day the entry before counts: 2 + 97 / 4
        {"Catfish", 98, 26},      // 25 + 6 / 4
        {"Walleye", 150, 1},      // 5 - 17 / 4, truncated toward zero
        {"Trout", 181, 0},        // 90 - 3 x 136 / 4 is negative
        {"Catfish", 366, 2},      // beyond the last entry: the last entry
        {"Trout", 44, 70},        // slope code 80 is +80: 50 + 80 / 4
        {"Striped Bass", 5, 78},  // code 130 is -2: 80 - 2 x 5 / 4
    };
    for (const Case& c : cases)
        EXPECT_EQ(activity::SeasonalValue(Species(c.name), c.d), c.value) << c.name;
    EXPECT_EQ(activity::SlopeOf(128), 128);
    EXPECT_EQ(activity::SlopeOf(129), -1);
}

TEST(SpeciesSeason, LegendLargestFirstAndTiesInTableOrder) {
    std::vector<activity::LegendLine> fresh =
        activity::LegendOrder(0, activity::kFreshwaterSpecies, 100);
    ASSERT_EQ(fresh.size(), 8u);
    for (std::size_t j = 1; j < fresh.size(); ++j) EXPECT_GE(fresh[j - 1].value, fresh[j].value);
    bool catfish = false;
    for (const activity::LegendLine& l : fresh) {
        if (l.species == 0) catfish = l.value == 29;
    }
    EXPECT_TRUE(catfish);

    // Pompano (13) and Spanish Mackerel (15) share their spring entries: both 50 on day 100.
    std::vector<activity::LegendLine> salt =
        activity::LegendOrder(activity::kFreshwaterSpecies, 10, 100);
    ASSERT_EQ(salt.size(), 10u);
    int pompano = -1, mackerel = -1;
    for (int j = 0; j < 10; ++j) {
        if (salt[j].species == 13) pompano = j;
        if (salt[j].species == 15) mackerel = j;
    }
    ASSERT_GE(pompano, 0);
    ASSERT_GE(mackerel, 0);
    EXPECT_EQ(salt[pompano].value, 50);
    EXPECT_EQ(salt[mackerel].value, 50);
    EXPECT_LT(pompano, mackerel);
    // Every tie keeps the table order.
    for (std::size_t j = 1; j < salt.size(); ++j) {
        if (salt[j - 1].value == salt[j].value) {
            EXPECT_LT(salt[j - 1].species, salt[j].species);
        }
    }
}

astro::DayEvents Moons(std::array<float, 4> percent, std::array<float, 4> nearness) {
    astro::DayEvents e;
    for (std::size_t i = 0; i < 4; ++i) {
        e.days[i].moonPercent = percent[i];
        e.days[i].moonNearness = nearness[i];
    }
    return e;
}

TEST(MoonLine, PhrasesFromStrictComparisonsWithTheNeighbours) {
    struct Case {
        std::array<float, 4> percent, nearness;
        const char* day1;
        const char* day2;
    };
    const Case cases[] = {
        {{90, 100, 95, 80}, {0.5f, 0.9f, 0.8f, 0.7f}, "FULL and nearest and ", ""},
        {{10, 2, 5, 12}, {0.5f, 0.4f, 0.6f, 0.5f}, "NEW and farthest and ", "nearest and "},
        {{50, 50, 60, 70}, {0.5f, 0.5f, 0.5f, 0.5f}, "", ""},  // ties are no extreme
        {{78.03f, 85.67f, 93.20f, 97.94f}, {0.8f, 0.858f, 0.85f, 0.84f}, "nearest and ", ""},
    };
    for (const Case& c : cases) {
        astro::DayEvents e = Moons(c.percent, c.nearness);
        EXPECT_EQ(MoonPhrase(e, 1), c.day1);
        EXPECT_EQ(MoonPhrase(e, 2), c.day2);
    }
    EXPECT_EQ(MoonLineText(Moons({90, 100, 95, 80}, {0.5f, 0.9f, 0.8f, 0.7f}), false),
              "Moon is FULL and nearest and 100% illuminated   \xB3   Moon is 95% illuminated");
    EXPECT_EQ(MoonLineText(Moons({1, 2, 3, 4}, {1, 1, 1, 1}), false),
              "Moon is  2% illuminated   \xB3   Moon is  3% illuminated");
    // The current edition prints the lit share of the disc, rounded, not the Moon %.
    astro::DayEvents lit = Moons({40, 50, 60, 70}, {1, 1, 1, 1});
    lit.days[1].illuminated = 34.6f;
    lit.days[2].illuminated = 45.4f;
    EXPECT_EQ(MoonLineText(lit, true), "Moon is 35% illuminated   \xB3   Moon is 45% illuminated");
}

TEST(StatusText, ScrambledTextShowsPlainAndPlainTextStaysAsItIs) {
    ASSERT_TRUE(IsScrambled(ClosingStatusText()));
    const std::string closing = PlainStatusText(ClosingStatusText());
    EXPECT_EQ(closing.size(), 57u);
    for (char c : closing) EXPECT_TRUE(c >= 0x20 && c < 0x7F);
    EXPECT_EQ(static_cast<unsigned char>(ClosingStatusText().back()), kScrambleOffset);
    EXPECT_EQ(PlainStatusText(kAstronomyStatus), kAstronomyStatus);
    EXPECT_FALSE(IsScrambled("Printer is not on line."));

    // A scrambled text without its end byte stops at 79 characters.
    std::string endless(120, static_cast<char>('a' + kScrambleOffset));
    EXPECT_EQ(PlainStatusText(endless), std::string(79, 'a'));
}

}  // namespace
}  // namespace veruda::chart
