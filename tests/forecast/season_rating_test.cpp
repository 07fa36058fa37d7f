// Stars by season and the reasons of a day: the rank among the 31 days around it, the share
// of the year's best, and the terms of the model that lift or lower the day.
#include "forecast/season_rating.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>

#include "forecast/day_reasons.h"
#include "forecast/events_report.h"
#include "forecast/forecast_report.h"
#include "forecast/ics_writer.h"
#include "forecast_fixture.h"
#include "platform/civil_calendar.h"
#include "platform/clock_text.h"

namespace veruda::forecast {
namespace {

using testing::Central;
using testing::PlaceNamed;

TEST(SeasonRating, StarsByRankShares) {
    struct Case {
        int rank, days, stars;
    };
    // Of 31 days: 3 of 4 stars, 8 of 3, 12 of 2, 8 of 1; a short season keeps one of 4.
    const Case cases[] = {{1, 31, 4},  {3, 31, 4},  {4, 31, 3},  {11, 31, 3}, {12, 31, 2},
                          {23, 31, 2}, {24, 31, 1}, {31, 31, 1}, {1, 5, 4},   {2, 5, 3},
                          {4, 5, 2},   {5, 5, 1},   {1, 1, 4}};
    for (const Case& c : cases)
        EXPECT_EQ(StarsForRank(c.rank, c.days), c.stars) << c.rank << " of " << c.days;
}

// Over a year at five places from the north to the coast, every month has a day of four
// stars and at most 40 % of its days have one star.
TEST(SeasonRating, EveryMonthHasTopDaysAndFewPoorOnes) {
    for (const char* name :
         {"Florence", "Gadsden", "Prattville", "Eufaula", "Mobile, Mobile River"}) {
        const places::Place place = PlaceNamed(name);
        astro::AstroCaches caches;
        DayScores scores(place, Central(), caches);
        for (int month = 0; month < 12; ++month) {
            int four = 0, one = 0;
            const int days = platform::DaysInMonth(2027, month);
            for (int day = 1; day <= days; ++day) {
                const std::optional<SeasonRating> r = RateInSeason(scores, {2027, month, day});
                ASSERT_TRUE(r.has_value());
                EXPECT_EQ(r->windowDays, 31);
                four += r->stars == 4 ? 1 : 0;
                one += r->stars == 1 ? 1 : 0;
            }
            EXPECT_GE(four, 1) << name << " month " << month + 1;
            EXPECT_LE(one, days * 40 / 100) << name << " month " << month + 1;
        }
    }
}

// The day of each new and full Moon of 2027 at Prattville, or a neighbour, scores highest
// of the seven days around it in at least 80 % of the cases.
TEST(SeasonRating, NewAndFullMoonsLeadTheirWeek) {
    const places::Place place = PlaceNamed("Prattville");
    astro::AstroCaches caches;
    DayScores scores(place, Central(), caches);
    int phases = 0, led = 0;
    std::int64_t t = platform::LocalToUtc(Central(), 2027, 0, 1);
    const std::int64_t end = platform::LocalToUtc(Central(), 2028, 0, 1);
    while (true) {
        const PrincipalPhase p = NearestNewOrFull(caches.nutation, t);
        if (p.time < t) {
            t += 86400;
            continue;
        }
        if (p.time >= end) break;
        const platform::LocalDateTime local = Central().ToLocal(p.time);
        const platform::CivilDate day{local.year, local.month, local.day};
        int top = 0;
        double best = -1.0;
        for (int n = -3; n <= 3; ++n) {
            const ScoredDay* s = scores.Of(platform::AddDays(day, n));
            ASSERT_NE(s, nullptr);
            if (s->score > best) best = s->score, top = n;
        }
        ++phases;
        led += std::abs(top) <= 1 ? 1 : 0;
        t = p.time + 5 * 86400;
    }
    EXPECT_EQ(phases, 25);  // 13 new Moons and 12 full ones
    EXPECT_GE(led * 100, phases * 80) << led << " of " << phases;
}

// The rating's figures: the rank is one more than the days of the season that score higher
// (the slow day-length term set aside), the share is of the year's best day.
TEST(SeasonRating, RankShareAndTermsAddUp) {
    for (const char* name : {"Prattville", "Mobile, Mobile River"}) {
        const places::Place place = PlaceNamed(name);
        astro::AstroCaches caches;
        DayScores scores(place, Central(), caches);
        const platform::CivilDate date{2027, 0, 22};
        const SeasonRating r = *RateInSeason(scores, date);
        const auto ranked = [](const ScoredDay& s) {
            return s.score - s.terms[static_cast<std::size_t>(activity::CurveTerm::kDayLength)];
        };
        const ScoredDay day = *scores.Of(date);
        int higher = 0;
        for (int n = -15; n <= 15; ++n)
            higher += ranked(*scores.Of(platform::AddDays(date, n))) > ranked(day) ? 1 : 0;
        EXPECT_EQ(r.rank, higher + 1) << name;
        double best = 0.0, sum = 0.0;
        for (platform::CivilDate d{2027, 0, 1}; d.year == 2027; d = platform::AddDays(d, 1))
            best = std::max(best, scores.Of(d)->score);
        EXPECT_NEAR(r.shareOfYearBest, 100.0 * day.score / best, 1e-9) << name;
        for (double term : day.terms) sum += term;
        EXPECT_NEAR(sum, day.score, 1e-3) << name;  // the terms are the whole score
        EXPECT_EQ(r.withTide, place.station != nullptr);
        if (place.station) {
            EXPECT_GT(day.terms[static_cast<std::size_t>(activity::CurveTerm::kTideFlow)], 0.0);
        } else {
            EXPECT_EQ(day.terms[static_cast<std::size_t>(activity::CurveTerm::kTideFlow)], 0.0);
        }
    }
}

// On chosen days the first reason is the term that moved the day most against its season,
// in words that name it; the effects agree with the terms of the 31 days themselves.
TEST(DayReasons, NameTheTermThatMovedTheScoreMost) {
    struct Case {
        const char* place;
        platform::CivilDate date;
        const char* code;   // the strongest reason
        const char* text;   // its words begin so
        const char* other;  // another reason of the day, with its words ("" for none)
        const char* otherText;
    };
    const Case cases[] = {
        // The full Moon of January 22 at 06:17 CST.
        {"Prattville", {2027, 0, 22}, "phase", "full Moon today at 06:1", "", ""},
        // The first quarter of January 15 at 14:36 CST: the phase lifts nothing.
        {"Prattville", {2027, 0, 15}, "phase", "first quarter Moon", "", ""},
        // The new Moon of January 7 has no Moon underfoot: one major period less.
        {"Prattville",
         {2027, 0, 7},
         "phase",
         "new Moon today",
         "moonUnderfoot",
         "no Moon underfoot today"},
        // Spring tides at the river mouth outweigh the Moon's phase two days before full.
        {"Mobile, Mobile River", {2027, 0, 20}, "tide", "stronger tide, range ", "", ""},
    };
    for (const Case& c : cases) {
        const places::Place place = PlaceNamed(c.place);
        astro::AstroCaches caches;
        DayScores scores(place, Central(), caches);
        const ForecastResult f = ComputeDayForecast(place, c.date, Central(), caches, scores);
        ASSERT_TRUE(f.ok) << f.error;
        const DayForecast& d = f.days.front();
        ASSERT_GE(d.reasons.size(), 2u) << c.place;
        EXPECT_EQ(d.reasons[0].code, c.code) << c.place << " " << d.reasons[0].text;
        EXPECT_EQ(d.reasons[0].text.rfind(c.text, 0), 0u) << d.reasons[0].text;
        if (*c.other) {
            bool found = false;
            for (const Reason& r : d.reasons)
                if (r.code == c.other) {
                    found = true;
                    EXPECT_LT(r.effect, 0.0);
                    EXPECT_EQ(r.text.rfind(c.otherText, 0), 0u) << r.text;
                }
            EXPECT_TRUE(found) << c.other;
        }
        // The strongest term, told from the 31 days' own terms: of every term, none moves the
        // day further from its season's mean than the first reason's.
        double strongest = 0.0;
        for (std::size_t k = 0; k < static_cast<std::size_t>(activity::kCurveTermCount); ++k) {
            double mean = 0.0;
            for (int n = -15; n <= 15; ++n)
                mean += scores.Of(platform::AddDays(c.date, n))->terms[k];
            strongest = std::max(strongest, std::abs(scores.Of(c.date)->terms[k] - mean / 31.0));
        }
        EXPECT_GE(std::abs(d.reasons[0].effect), strongest - 1e-9) << c.place;
        for (std::size_t k = 1; k < d.reasons.size(); ++k)
            EXPECT_LE(std::abs(d.reasons[k].effect), std::abs(d.reasons[k - 1].effect));

        // The same reasons in every format.
        const std::vector<DayForecast> days{d};
        for (const std::string& out :
             {TimesText(place, days, Central()), TimesJson(place, days, Central()),
              MonthJson(place, 2027, 0, days, Central())}) {
            EXPECT_NE(out.find(d.reasons[0].text), std::string::npos) << out.substr(0, 300);
        }
        EXPECT_NE(TimesJson(place, days, Central()).find("\"code\":\"" + d.reasons[0].code),
                  std::string::npos);
        const std::string ics = TimesIcs(place, days, Central(), 0);
        EXPECT_NE(ics.find("Why: "), std::string::npos);
    }
}

// The reasons of a year agree with the times the same report shows: a period near the day's
// start runs into the day before, one near its end into the next day, and "N min after
// sunset" is the difference of the two minutes shown.
TEST(DayReasons, AgreeWithTheShownTimesAllYear) {
    const places::Place place = PlaceNamed("Prattville");
    astro::AstroCaches caches;
    const ForecastResult year = ComputeForecast(place, {2027, 0, 1}, 365, Central(), caches);
    ASSERT_TRUE(year.ok) << year.error;
    const std::regex intoDay(R"((\d\d):\d\d: its \w+ period runs into the (next day|day before))");
    const std::regex fromEdge(R"((\d+) min (before|after) (sunrise|sunset))");
    const std::regex phaseDay(R"((new|full) Moon (today at (\d\d:\d\d)|tomorrow|yesterday))");
    int intoDays = 0, fromEdges = 0, phaseDays = 0;
    for (std::size_t k = 0; k < year.days.size(); ++k) {
        const DayForecast& d = year.days[k];
        for (const Reason& r : d.reasons) {
            std::smatch m;
            // The new or full Moon of the reason is the one the named day's phase line holds.
            if (std::regex_search(r.text, m, phaseDay)) {
                const std::size_t on = m[2] == "tomorrow" ? k + 1 : m[2] == "yesterday" ? k - 1 : k;
                if (on < year.days.size()) {
                    const std::optional<PhaseInstant>& p = year.days[on].principal;
                    ASSERT_TRUE(p) << IsoDate(d.date) << " " << r.text;
                    EXPECT_EQ(p->phase, m[1] == "new" ? MoonPhase::kNew : MoonPhase::kFull)
                        << IsoDate(d.date) << " " << r.text;
                    if (m[3].matched) {
                        EXPECT_EQ(m[3], platform::ClockMinute(Central(), p->instant))
                            << IsoDate(d.date) << " " << r.text;
                    }
                    ++phaseDays;
                }
            }
            if (std::regex_search(r.text, m, intoDay)) {
                EXPECT_EQ(m[2] == "next day", std::stoi(m[1]) >= 12)
                    << IsoDate(d.date) << " " << r.text;
                ++intoDays;
            }
            if (!std::regex_search(r.text, m, fromEdge)) continue;
            const OptionalInstant& edge = m[3] == "sunrise" ? d.sunrise : d.sunset;
            const platform::Instant event = r.code == "moonrise"       ? *d.moonrise
                                            : r.code == "moonset"      ? *d.moonset
                                            : r.code == "moonOverhead" ? d.moonOverhead.front()
                                                                       : d.moonUnderfoot.front();
            const std::int64_t shown =
                (platform::NearestMinute(event) - platform::NearestMinute(*edge)) / 60;
            EXPECT_EQ(std::stol(m[1]), std::labs(shown)) << IsoDate(d.date) << " " << r.text;
            EXPECT_EQ(m[2] == "after", shown > 0) << IsoDate(d.date) << " " << r.text;
            ++fromEdges;
        }
    }
    EXPECT_GT(intoDays, 10);
    EXPECT_GT(fromEdges, 20);
    EXPECT_GT(phaseDays, 40);
}

}  // namespace
}  // namespace veruda::forecast
