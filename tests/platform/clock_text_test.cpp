// Local clock texts and the way back from a wall time, across the changes of the clock.
#include "platform/clock_text.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace veruda::platform {
namespace {

std::int64_t Utc(int year, int month, int day, int hour, int minute = 0) {
    return DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60;
}

TEST(ClockText, WallTimesToInstantsAcrossTheChanges) {
    const UsRuleLocalTime central(6, true);
    struct Case {
        int month, day, hour;
        std::int64_t expected;
    };
    // 2026: daylight time from 8 March 2:00 to 1 November 2:00.
    const Case cases[] = {
        {2, 8, 0, Utc(2026, 2, 8, 6)},      // midnight of the change day, still standard
        {2, 8, 12, Utc(2026, 2, 8, 17)},    // noon, daylight
        {10, 1, 0, Utc(2026, 10, 1, 5)},    // midnight of the day back, still daylight
        {10, 1, 12, Utc(2026, 10, 1, 18)},  // noon, standard again
        {10, 2, 0, Utc(2026, 10, 2, 6)},   {5, 21, 5, Utc(2026, 5, 21, 10)},
    };
    for (const Case& c : cases) {
        const std::int64_t t = LocalToUtc(central, 2026, c.month, c.day, c.hour);
        EXPECT_EQ(t, c.expected) << c.month + 1 << "-" << c.day << " " << c.hour;
        const LocalDateTime back = central.ToLocal(t);
        EXPECT_EQ(back.hour, c.hour);
        EXPECT_EQ(back.day, c.day);
    }
    // The clock skips 2:30 on the day into daylight time: an instant next to it.
    const std::int64_t skipped = LocalToUtc(central, 2026, 2, 8, 2, 30);
    EXPECT_LE(std::llabs(skipped - Utc(2026, 2, 8, 8, 30)), 3600);
}

TEST(ClockText, IsoTextOffsetsAndRounding) {
    const UsRuleLocalTime central(6, true);
    const std::int64_t sunrise = Utc(2026, 5, 21, 10, 39);
    EXPECT_EQ(IsoLocalMinute(central, sunrise), "2026-06-21T05:39-05:00");
    EXPECT_EQ(IsoLocalMinute(central, Utc(2026, 0, 15, 6)), "2026-01-15T00:00-06:00");
    EXPECT_EQ(ClockMinute(central, sunrise + 29), "05:39");
    EXPECT_EQ(ClockMinute(central, sunrise + 30), "05:40");
    EXPECT_EQ(ClockMinute(central, sunrise - 31), "05:38");
    // Rounding that carries over midnight carries the date too.
    EXPECT_EQ(IsoLocalMinute(central, Utc(2026, 5, 22, 4, 59) + 45), "2026-06-22T00:00-05:00");
    // One rounding of the exact instant: 29.6 s is nearer the minute before, even though
    // rounding it to the second first would give 30 s and so the minute after.
    for (const auto& [t, minute] : std::initializer_list<std::pair<double, std::int64_t>>{
             {-31, -60}, {-29, 0}, {29.6, 0}, {30.0, 60}, {89.99, 60}, {-30.0, 0}, {-30.5, -60}})
        EXPECT_EQ(NearestMinute(t), minute) << t;
    EXPECT_EQ(ClockMinute(central, sunrise + 29.6), "05:39");
    EXPECT_EQ(UtcOffsetAt(central, sunrise), -18000);
    EXPECT_EQ(IsoLocalMinute(UsRuleLocalTime(-1, false), Utc(2026, 5, 21, 23, 30)),
              "2026-06-22T00:30+01:00");
}

// A conversion that names no zone: the abbreviation comes from its offsets.
class Unnamed final : public LocalTimeConversion {
  public:
    Unnamed(int hoursWest, bool daylight) : clock_(hoursWest, daylight) {}
    LocalDateTime ToLocal(std::int64_t t) const override {
        LocalDateTime l = clock_.ToLocal(t);
        l.zone.clear();
        return l;
    }
    long OffsetWest() const override { return clock_.OffsetWest(); }

  private:
    UsRuleLocalTime clock_;
};

TEST(ClockText, ZoneAbbreviations) {
    const std::int64_t june = Utc(2026, 5, 21, 12), january = Utc(2026, 0, 15, 12);
    struct Case {
        int hoursWest;
        bool daylight;
        std::int64_t t;
        const char* expected;
    };
    const Case cases[] = {
        {6, true, june, "CDT"},        {6, true, january, "CST"},     {5, true, june, "EDT"},
        {6, false, june, "CST"},       {9, true, january, "AKST"},    {10, false, june, "HST"},
        {0, false, june, "UTC+00:00"}, {-2, true, june, "UTC+03:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZoneAbbreviation(Unnamed(c.hoursWest, c.daylight), c.t), c.expected)
            << c.hoursWest;
        // A conversion that names its zone is taken at its word.
        const UsRuleLocalTime named(c.hoursWest, c.daylight);
        EXPECT_EQ(ZoneAbbreviation(named, c.t), named.ToLocal(c.t).zone);
    }
}

}  // namespace
}  // namespace veruda::platform
