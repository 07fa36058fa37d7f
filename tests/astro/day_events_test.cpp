// The four-day driver: daylight time, the zone switch, markers and the caches it fills.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>

#include "astro/day_events.h"

namespace veruda::astro {
namespace {

using platform::LocalTimeConversion;

const PlaceCoordinates kPlace{3228, 8628, 6};

// Sets TZ for the test's duration and restores the previous value afterwards.
class ScopedTz {
  public:
    explicit ScopedTz(const char* zone) {
        if (const char* old = std::getenv("TZ")) saved_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTz() {
        if (saved_) {
            setenv("TZ", saved_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

  private:
    std::optional<std::string> saved_;
};

enum class Clock { kUsRule, kSystemChicago };

class DayEventsClocks : public ::testing::TestWithParam<Clock> {
  protected:
    void SetUp() override {
        if (GetParam() == Clock::kUsRule) {
            clock_ = std::make_unique<platform::UsRuleLocalTime>(6, true);
        } else {
            tz_.emplace("America/Chicago");
            clock_ = std::make_unique<platform::SystemLocalTime>();
        }
    }
    void TearDown() override {
        clock_.reset();
        tz_.reset();
    }
    const LocalTimeConversion& clock() const { return *clock_; }

  private:
    std::optional<ScopedTz> tz_;
    std::unique_ptr<LocalTimeConversion> clock_;
};

DayEvents Compute(const LocalTimeConversion& clock, int month, int day) {
    AstroCaches caches;
    std::optional<DayEvents> events = ComputeDayEvents(kPlace, {1994, month, day}, clock, caches);
    if (!events) throw std::logic_error("refused");
    return *events;
}

TEST_P(DayEventsClocks, DaylightTimeFollowsTheUsRuleOf1994) {
    struct Case {
        int month, day;
        bool daylight;
    } cases[] = {
        {0, 15, false}, {3, 2, false},   {3, 3, false},  // first Sunday of April: still false
        {3, 4, true},   {5, 21, true},   {9, 30, true},  // last Sunday of October: true
        {9, 31, false}, {11, 31, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsDaylightTime(clock(), {1994, c.month, c.day}), c.daylight)
            << c.month + 1 << "-" << c.day;
    }
}

TEST_P(DayEventsClocks, June21) {
    DayEvents e = Compute(clock(), 5, 21);
    const DayEntry& d = e.days[1];
    EXPECT_NEAR(d.sunrise, 5.654, 5e-4);
    EXPECT_NEAR(d.sunset, 19.933, 5e-4);
    EXPECT_NEAR(d.moonrise, 18.222, 5e-4);
    EXPECT_NEAR(d.moonset, 3.862, 5e-4);
    EXPECT_NEAR(d.moonPercent, 85.67, 5e-3);
    EXPECT_NEAR(d.moonNearness, 0.858, 5e-4);
    const float run[] = {78.03f, 85.67f, 93.20f, 97.94f};  // full Moon on June 23
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(e.days[i].moonPercent, run[i], 5e-3) << i;
}

TEST_P(DayEventsClocks, January15) {
    const DayEntry d = Compute(clock(), 0, 15).days[1];
    EXPECT_NEAR(d.sunrise, 6.800, 5e-4);
    EXPECT_NEAR(d.sunset, 17.050, 5e-4);
    EXPECT_NEAR(d.moonrise, 8.812, 5e-4);
    EXPECT_NEAR(d.moonset, 20.982, 5e-4);
    EXPECT_NEAR(d.moonPercent, 24.18, 5e-3);
}

TEST_P(DayEventsClocks, March20FailedMoonsetGivesTheMarker) {
    DayEvents e = Compute(clock(), 2, 20);
    EXPECT_EQ(e.days[0].moonset, 24.0);  // March 19: the search does not settle
    EXPECT_NEAR(e.days[0].moonrise, 10.257, 5e-4);
    EXPECT_NEAR(e.days[1].moonset, 0.638, 5e-4);
    EXPECT_FALSE(e.days[0].moonNoEvents);
    EXPECT_FALSE(e.days[0].moonsetFound);
    EXPECT_TRUE(e.days[0].moonriseFound);
    EXPECT_TRUE(e.days[1].moonsetFound);
    EXPECT_TRUE(e.days[0].sunriseFound && e.days[0].sunsetFound);
}

TEST_P(DayEventsClocks, April2EntersDaylightTime) {
    DayEvents e = Compute(clock(), 3, 2);
    const double sunrise[] = {5.571, 5.549, 6.528, 6.506};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(e.days[i].sunrise, sunrise[i], 5e-4) << i;
    EXPECT_EQ(e.days[0].moonrise, 0.0);  // no moonrise on April 1
    EXPECT_FALSE(e.days[0].moonriseFound);
    EXPECT_TRUE(e.days[1].moonriseFound);
}

TEST_P(DayEventsClocks, October29LeavesDaylightTime) {
    DayEvents e = Compute(clock(), 9, 29);
    const double sunrise[] = {6.997, 7.011, 6.025, 6.039};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(e.days[i].sunrise, sunrise[i], 5e-4) << i;
}

INSTANTIATE_TEST_SUITE_P(Clocks, DayEventsClocks,
                         ::testing::Values(Clock::kUsRule, Clock::kSystemChicago),
                         [](const auto& info) {
                             return info.param == Clock::kUsRule ? std::string("UsRule")
                                                                 : std::string("SystemChicago");
                         });

// A clock whose daylight flag is scripted by date (1994, days from January 1).
class ScriptedDaylight final : public LocalTimeConversion {
  public:
    explicit ScriptedDaylight(std::set<int> daylightDays) : days_(std::move(daylightDays)) {}
    platform::LocalDateTime ToLocal(std::int64_t t) const override {
        platform::LocalDateTime r = platform::UtcDateTime(t - OffsetWest());
        r.daylight = days_.count(r.yearDay) > 0;
        return r;
    }
    long OffsetWest() const override { return 6 * 3600; }

  private:
    std::set<int> days_;
};

TEST(ComputeDayEvents, ZoneSwitchesOnceEachWayAndNeverReentersDaylightTime) {
    // The flags read are those of the forecast date and the three days after it.
    const int june21 = 171;  // days from January 1
    ScriptedDaylight none({});
    DayEvents standard = Compute(none, 5, 21);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(standard.days[i].sunrise, 4.65, 0.02) << i;

    // Daylight, standard, daylight again, daylight: only the first entry uses offset 5.
    ScriptedDaylight flip({june21, june21 + 2, june21 + 3});
    DayEvents e = Compute(flip, 5, 21);
    EXPECT_NEAR(e.days[0].sunrise, standard.days[0].sunrise + 1.0, 0.002);
    for (int i = 1; i < 4; ++i) EXPECT_DOUBLE_EQ(e.days[i].sunrise, standard.days[i].sunrise);

    // Standard, then daylight: the switch into daylight time happens where it is first seen.
    ScriptedDaylight late({june21 + 2, june21 + 3});
    DayEvents f = Compute(late, 5, 21);
    EXPECT_DOUBLE_EQ(f.days[0].sunrise, standard.days[0].sunrise);
    EXPECT_DOUBLE_EQ(f.days[1].sunrise, standard.days[1].sunrise);
    EXPECT_NEAR(f.days[2].sunrise, standard.days[2].sunrise + 1.0, 0.002);
    EXPECT_NEAR(f.days[3].sunrise, standard.days[3].sunrise + 1.0, 0.002);
}

TEST(ComputeDayEvents, NoDaylightZoneStaysOnStandardTime) {
    ScopedTz tz("UTC6");  // a zone without a daylight-time name
    platform::SystemLocalTime clock;
    EXPECT_FALSE(IsDaylightTime(clock, {1994, 5, 21}));
    DayEvents e = Compute(clock, 5, 21);
    EXPECT_NEAR(e.days[1].sunrise, 5.654 - 1.0, 0.002);  // standard time is an hour behind
}

TEST(ComputeDayEvents, CachesEvaluateEachInstantOnce) {
    platform::UsRuleLocalTime clock(6, true);
    AstroCaches caches;
    int calls = 0;
    std::optional<DayEvents> e =
        ComputeDayEvents(kPlace, {1994, 5, 21}, clock, caches, [&calls] { ++calls; });
    ASSERT_TRUE(e);
    ASSERT_EQ(calls % 2, 0);
    int steps = calls / 2;      // one position computation each
    int positions = 8 + steps;  // plus the noon position of each body and day
    EXPECT_LE(steps, 4 * 2 * 2 * 5);
    // The Sun and the Moon of a day share the noon: one sidereal time a day.
    EXPECT_EQ(caches.sidereal.evaluations, 4);
    EXPECT_EQ(caches.latitude.evaluations, 1);
    // Each position needs nutation (twice) and the obliquity at its own instant; the phase of
    // each day asks for nutation once more.
    EXPECT_EQ(caches.obliquity.evaluations, positions);
    EXPECT_EQ(caches.equator.evaluations, positions);
    EXPECT_EQ(caches.nutation.evaluations, positions + 4);
    // A second call with the same caches gives exactly the same record.
    std::optional<DayEvents> again = ComputeDayEvents(kPlace, {1994, 5, 21}, clock, caches);
    ASSERT_TRUE(again);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(again->days[i].sunrise, e->days[i].sunrise);
        EXPECT_EQ(again->days[i].moonset, e->days[i].moonset);
        EXPECT_EQ(again->days[i].moonNearness, e->days[i].moonNearness);
    }
}

TEST(ComputeDayEvents, ProgressThatThrowsUnwindsAndLeavesCachesUsable) {
    platform::UsRuleLocalTime clock(6, true);
    AstroCaches caches;
    for (int stopAt : {1, 17, 60}) {
        int calls = 0;
        ProgressCallback stop = [&] {
            if (++calls == stopAt) throw std::runtime_error("break");
        };
        EXPECT_THROW(ComputeDayEvents(kPlace, {1994, 5, 21}, clock, caches, stop),
                     std::runtime_error);
    }
    std::optional<DayEvents> e = ComputeDayEvents(kPlace, {1994, 5, 21}, clock, caches);
    ASSERT_TRUE(e);
    EXPECT_NEAR(e->days[1].moonrise, 18.222, 5e-4);
}

TEST(ComputeDayEvents, YearIsAParameter) {
    platform::UsRuleLocalTime clock(6, true);
    AstroCaches caches;
    // 2024: full Moon on June 22 at 1:08 UT, so June 21 at 14:24 UT is nearly full.
    std::optional<DayEvents> e = ComputeDayEvents(kPlace, {2024, 5, 21}, clock, caches);
    ASSERT_TRUE(e);
    EXPECT_GT(e->days[1].moonPercent, 95.0);
    EXPECT_NEAR(e->days[1].sunrise, 5.65, 0.02);  // the Sun repeats from year to year
    // From 2007 daylight time starts on the second Sunday of March (2024: March 10).
    EXPECT_FALSE(IsDaylightTime(clock, {2024, 2, 10}));
    EXPECT_TRUE(IsDaylightTime(clock, {2024, 2, 11}));
    std::optional<DayEvents> march = ComputeDayEvents(kPlace, {2024, 2, 9}, clock, caches);
    ASSERT_TRUE(march);
    EXPECT_NEAR(march->days[2].sunrise - march->days[1].sunrise, 1.0, 0.05);
    // Across a year end: forecast 1995 January 1 begins with 1994 December 31.
    std::optional<DayEvents> newYear = ComputeDayEvents(kPlace, {1995, 0, 1}, clock, caches);
    std::optional<DayEvents> lastDay = ComputeDayEvents(kPlace, {1994, 11, 31}, clock, caches);
    ASSERT_TRUE(newYear && lastDay);
    EXPECT_EQ(newYear->days[0].sunrise, lastDay->days[1].sunrise);
    EXPECT_EQ(newYear->days[0].moonPercent, lastDay->days[1].moonPercent);
}

TEST(ComputeDayEvents, RefusesInputOutsideItsRange) {
    platform::UsRuleLocalTime clock(6, true);
    struct Case {
        PlaceCoordinates place;
        int month, day, year;
        EventsInputError error;
    } cases[] = {
        {kPlace, 5, 21, 1994, EventsInputError::kNone},
        {kPlace, 1, 29, 1996, EventsInputError::kNone},
        {kPlace, 1, 29, 1994, EventsInputError::kDay},
        {kPlace, 1, 29, 1900, EventsInputError::kDay},
        {kPlace, 5, 0, 1994, EventsInputError::kDay},
        {kPlace, 5, 31, 1994, EventsInputError::kDay},
        {kPlace, 12, 1, 1994, EventsInputError::kMonth},
        {kPlace, -1, 1, 1994, EventsInputError::kMonth},
        {kPlace, 5, 21, 1582, EventsInputError::kYear},
        {kPlace, 5, 21, 10000, EventsInputError::kYear},
        {{9001, 8628, 6}, 5, 21, 1994, EventsInputError::kLatitude},
        {{3260, 8628, 6}, 5, 21, 1994, EventsInputError::kLatitude},
        {{3228, -18001, 6}, 5, 21, 1994, EventsInputError::kLongitude},
        {{3228, 8699, 6}, 5, 21, 1994, EventsInputError::kLongitude},
        {{3228, 8628, 15}, 5, 21, 1994, EventsInputError::kTimeZone},
        {{3228, 8628, -10}, 5, 21, 1994, EventsInputError::kTimeZone},
        {{-3352, -15112, -9}, 5, 21, 1994, EventsInputError::kNone},  // southern, east
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheckEventsInput(c.place, {c.year, c.month, c.day}), c.error)
            << c.year << "-" << c.month << "-" << c.day;
        AstroCaches caches;
        std::optional<DayEvents> e =
            ComputeDayEvents(c.place, {c.year, c.month, c.day}, clock, caches);
        EXPECT_EQ(e.has_value(), c.error == EventsInputError::kNone);
        EXPECT_STRNE(DescribeEventsInputError(c.error), "");
    }
}

TEST(ComputeDayEvents, PolarPlacesGetMarkersAndFlags) {
    platform::UsRuleLocalTime clock(0, false);
    AstroCaches caches;
    std::optional<DayEvents> summer = ComputeDayEvents({8000, 0, 0}, {1994, 5, 21}, clock, caches);
    ASSERT_TRUE(summer);
    for (const DayEntry& d : summer->days) {
        EXPECT_TRUE(d.sunNoEvents);
        EXPECT_EQ(d.sunrise, 0.0);
        EXPECT_EQ(d.sunset, 24.0);
    }
    std::optional<DayEvents> pole = ComputeDayEvents({9000, 0, 0}, {1994, 11, 21}, clock, caches);
    ASSERT_TRUE(pole);
    EXPECT_TRUE(pole->days[1].sunNoEvents);
    EXPECT_TRUE(pole->days[1].moonNoEvents);
}

TEST(AddDays, CrossesMonthsAndYears) {
    CivilDate a = AddDays({1994, 11, 31}, 1);
    EXPECT_EQ(a.year, 1995);
    EXPECT_EQ(a.month, 0);
    EXPECT_EQ(a.day, 1);
    CivilDate b = AddDays({1996, 2, 1}, -1);
    EXPECT_EQ(b.month, 1);
    EXPECT_EQ(b.day, 29);
}

}  // namespace
}  // namespace veruda::astro
