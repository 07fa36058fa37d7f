// High and low waters refined from the harmonic sum, against the chart's own six-minute
// tide for every day of 1994: each prominent turn of the six-minute series is found within 6
// minutes of the rows that show it and within 0.02 ft, and each turn found that stands out
// from its neighbours is one the series shows.
#include "forecast/tide_extremes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "calendar/chart_time.h"
#include "forecast/events_report.h"
#include "forecast/forecast_report.h"
#include "forecast_fixture.h"
#include "platform/clock_text.h"

namespace veruda::forecast {
namespace {

using testing::Central;
using testing::PlaceNamed;

constexpr double kProminent = 0.03;      // ft: turns that stand out from the water around them
constexpr double kRowPrecision = 0.001;  // ft, as the tide report prints the rows

struct SeriesTurn {
    std::int64_t time;   // of the extreme step (the middle of a run of equal steps)
    std::int64_t first;  // the rows that show the turn: the steps around it within 0.001 ft,
    std::int64_t last;   // which the report cannot tell apart; an hour or more on a stand
    bool high;
    double feet;        // at the place
    double prominence;  // how far it stands out from the water on both sides, ft
};

// The turns of the chart's series: a step (or a run of equal steps) above or below both
// neighbours. Prominence: for a high, its height less the higher of the lowest water on each
// side before the series passes it again (likewise for a low).
std::vector<SeriesTurn> SeriesTurns(const std::vector<double>& h, std::int64_t start) {
    std::vector<SeriesTurn> turns;
    const int n = static_cast<int>(h.size());
    for (int i = 1; i + 1 < n; ++i) {
        int j = i;
        while (j + 1 < n && h[j + 1] == h[i]) ++j;
        if (j + 1 >= n) break;
        const bool high = h[i] > h[i - 1] && h[i] > h[j + 1];
        const bool low = h[i] < h[i - 1] && h[i] < h[j + 1];
        if (high || low) {
            const double sign = high ? 1.0 : -1.0;
            double left = h[i], right = h[i];
            for (int k = i - 1; k >= 0 && sign * (h[k] - h[i]) <= 0; --k)
                left = sign > 0 ? std::min(left, h[k]) : std::max(left, h[k]);
            for (int k = j + 1; k < n && sign * (h[k] - h[i]) <= 0; ++k)
                right = sign > 0 ? std::min(right, h[k]) : std::max(right, h[k]);
            const double base = sign > 0 ? std::max(left, right) : std::min(left, right);
            int lo = i, hi = j;
            while (lo > 0 && std::fabs(h[lo - 1] - h[i]) <= kRowPrecision) --lo;
            while (hi + 1 < n && std::fabs(h[hi + 1] - h[i]) <= kRowPrecision) ++hi;
            turns.push_back({start + std::lround(0.5 * (i + j) * 360.0), start + lo * 360,
                             start + hi * 360, high, h[i], sign * (h[i] - base)});
        }
        i = j;
    }
    return turns;
}

// Minutes from t to the rows of a turn (0 inside them).
double MinutesFromRows(std::int64_t t, const SeriesTurn& turn) {
    if (t < turn.first) return (turn.first - t) / 60.0;
    if (t > turn.last) return (t - turn.last) / 60.0;
    return 0.0;
}

TEST(TideExtremes, EveryProminentTurnOf1994) {
    for (const char* name : {"Mobile, Mobile River", "Mobile Point (Fort Morgan)"}) {
        const places::Place place = PlaceNamed(name);
        ASSERT_NE(place.station, nullptr);
        const TideDayRequest request{place.station, place.timeDifference, place.heightRatio};
        int prominent = 0, stands = 0, standingOut = 0;
        double worstMinutes = 0.0, worstFeet = 0.0, worstFromStep = 0.0;
        for (platform::CivilDate date{1994, 0, 1}; date.year == 1994;
             date = platform::AddDays(date, 1)) {
            const std::string label = std::string(name) + " " + forecast::IsoDate(date);
            // The chart's six-minute tide of the day, at the place.
            tides::TidePredictor predictor;
            ASSERT_TRUE(predictor.PrepareTide(*place.station, place.timeDifference, date.month,
                                              date.day, 1994));
            const std::int64_t start = calendar::ChartStart(Central(), date.month, date.day, 1994);
            std::vector<double> series;
            for (int i = 1; i <= calendar::kChartSteps; ++i)
                series.push_back(predictor.NextTideHeight() * place.heightRatio / 100.0);
            const std::vector<SeriesTurn> turns = SeriesTurns(series, start);

            // The day's turns and those of the days around it: one near midnight may be
            // refined across it.
            std::vector<TideExtreme> refined, today;
            for (int offset : {-1, 0, 1}) {
                const platform::CivilDate d = platform::AddDays(date, offset);
                const auto day = DayTideExtremes(request, d.year, d.month, d.day, Central());
                ASSERT_TRUE(day.has_value()) << label;
                refined.insert(refined.end(), day->begin(), day->end());
                if (offset == 0) today = *day;
            }

            const std::int64_t dayStart =
                platform::LocalToUtc(Central(), 1994, date.month, date.day);
            const platform::CivilDate next = platform::AddDays(date, 1);
            const std::int64_t dayEnd =
                platform::LocalToUtc(Central(), next.year, next.month, next.day);
            for (const SeriesTurn& turn : turns) {
                if (turn.time < dayStart || turn.time >= dayEnd || turn.prominence < kProminent)
                    continue;
                ++prominent;
                if (turn.last - turn.first >= 3 * 360) ++stands;
                const TideExtreme* best = nullptr;
                for (const TideExtreme& x : refined)
                    if (x.high == turn.high && (!best || std::llabs(x.time - turn.time) <
                                                             std::llabs(best->time - turn.time)))
                        best = &x;
                ASSERT_NE(best, nullptr) << label;
                const double minutes = MinutesFromRows(best->time, turn);
                const double feet = std::fabs(best->heightFeet - turn.feet);
                worstMinutes = std::max(worstMinutes, minutes);
                worstFeet = std::max(worstFeet, feet);
                worstFromStep = std::max(worstFromStep, std::llabs(best->time - turn.time) / 60.0);
                const std::string at = platform::IsoLocalMinute(Central(), turn.time);
                EXPECT_LE(minutes, 6.0) << name << " " << at;
                EXPECT_LE(feet, 0.02) << name << " " << at;
            }

            // No invented turns: one that stands out by 0.03 ft from the turns before and
            // after it is in the series too.
            for (std::size_t k = 0; k < today.size(); ++k) {
                const TideExtreme& x = today[k];
                std::size_t at = 0;
                while (refined[at].time != x.time) ++at;
                if (at == 0 || at + 1 >= refined.size()) continue;
                if (std::fabs(x.heightFeet - refined[at - 1].heightFeet) < kProminent ||
                    std::fabs(x.heightFeet - refined[at + 1].heightFeet) < kProminent)
                    continue;
                ++standingOut;
                bool shown = false;
                for (const SeriesTurn& turn : turns)
                    shown = shown || (turn.high == x.high && MinutesFromRows(x.time, turn) <= 6.0);
                EXPECT_TRUE(shown) << name << " " << platform::IsoLocalMinute(Central(), x.time);
            }
        }
        std::printf(
            "%s, 1994: %d prominent turns of the six-minute tide; the refined turn at "
            "most %.1f min from their rows and %.4f ft off; %d of them on a stand of 4 "
            "rows or more (largest difference from the extreme row %.1f min); %d refined "
            "turns that stand out\n",
            name, prominent, worstMinutes, worstFeet, stands, worstFromStep, standingOut);
        EXPECT_GT(prominent, 700);
        EXPECT_GT(standingOut, 600);
    }
}

// Each day's high and low waters lie in that day on the place's clock, in time order, and no
// turn is told on two days: over a month that crosses both changes of the clock.
TEST(TideExtremes, EachDayHoldsItsOwnTurnsOnce) {
    const places::Place place = PlaceNamed("Mobile Point (Fort Morgan)");
    for (const platform::CivilDate first :
         {platform::CivilDate{2026, 2, 1}, platform::CivilDate{2026, 9, 15}}) {
        const TideDaysResult r = ComputeTideDays(place, first, 31, Central());
        ASSERT_TRUE(r.ok) << r.error;
        ASSERT_EQ(r.days.size(), 31u);
        double last = -1e18;
        std::size_t turns = 0;
        for (const TideDay& day : r.days) {
            const std::int64_t start =
                platform::LocalToUtc(Central(), day.date.year, day.date.month, day.date.day);
            const platform::CivilDate next = platform::AddDays(day.date, 1);
            const std::int64_t end =
                platform::LocalToUtc(Central(), next.year, next.month, next.day);
            for (const TideExtreme& x : day.extremes) {
                EXPECT_GE(x.time, start) << IsoDate(day.date);
                EXPECT_LT(x.time, end) << IsoDate(day.date);
                EXPECT_GT(x.time, last) << IsoDate(day.date) << ": out of order or twice";
                last = x.time;
                ++turns;
            }
        }
        // Mostly one or two of each a day on this coast; never a day's turns counted twice.
        EXPECT_GE(turns, 31u);
        EXPECT_LE(turns, 4u * 31u);
    }
}

}  // namespace
}  // namespace veruda::forecast
