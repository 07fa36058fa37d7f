#include "platform/zone_local_time.h"

#include <gtest/gtest.h>

namespace veruda::platform {
namespace {

using platform::DaysFromCivil;

std::int64_t Utc(int year, int month, int day, int hour) {
    return DaysFromCivil(year, month, day) * 86400 + hour * 3600;
}

TEST(ZoneLocalTime, EachZoneHasItsNamesAndOffsets) {
    struct Case {
        int hoursWest;
        const char* winter;
        long winterOffset;
        const char* summer;
        long summerOffset;
    } cases[] = {
        {5, "EST", -5, "EDT", -4}, {6, "CST", -6, "CDT", -5},   {7, "MST", -7, "MDT", -6},
        {8, "PST", -8, "PDT", -7}, {9, "AKST", -9, "AKDT", -8}, {10, "HST", -10, "HST", -10},
    };
    for (const Case& c : cases) {
        const ZoneLocalTime zone(c.hoursWest);
        ASSERT_TRUE(zone.FromDatabase()) << c.hoursWest;
        EXPECT_EQ(zone.OffsetWest(), c.hoursWest * 3600L);
        const platform::LocalDateTime winter = zone.ToLocal(Utc(2026, 0, 15, 20));
        const platform::LocalDateTime summer = zone.ToLocal(Utc(2026, 6, 15, 20));
        EXPECT_EQ(winter.zone, c.winter);
        EXPECT_EQ(winter.utcOffset, c.winterOffset * 3600);
        EXPECT_EQ(winter.hour, 20 + c.winterOffset);
        EXPECT_FALSE(winter.daylight);
        EXPECT_EQ(summer.zone, c.summer);
        EXPECT_EQ(summer.utcOffset, c.summerOffset * 3600);
        EXPECT_EQ(summer.daylight, c.hoursWest != 10);
    }
}

TEST(ZoneLocalTime, CentralTimeOf1994IsTheUsRule) {
    // Every hour of the 1994 edition's year reads as the rule the program always used.
    const ZoneLocalTime zone(6);
    const platform::UsRuleLocalTime rule(6, true);
    for (std::int64_t t = Utc(1993, 11, 1, 0); t < Utc(1996, 0, 10, 0); t += 1800) {
        const platform::LocalDateTime a = zone.ToLocal(t), b = rule.ToLocal(t);
        ASSERT_EQ(platform::DateText(a), platform::DateText(b)) << t;
        ASSERT_EQ(a.daylight, b.daylight) << t;
        ASSERT_EQ(a.zone, b.zone) << t;
        ASSERT_EQ(a.utcOffset, b.utcOffset) << t;
    }
}

TEST(ZoneLocalTime, HistoryAndFixedZones) {
    // Daylight time all winter in 1974, which no yearly rule gives.
    const platform::LocalDateTime crisis = ZoneLocalTime(6).ToLocal(Utc(1974, 1, 1, 18));
    EXPECT_EQ(crisis.zone, "CDT");
    EXPECT_EQ(crisis.hour, 13);
    // Alaska kept ten hours west until 1983.
    EXPECT_EQ(ZoneLocalTime(9).ToLocal(Utc(1980, 0, 15, 20)).utcOffset, -10 * 3600L);
    // Outside the table: a fixed offset named by its number.
    const platform::LocalDateTime fixed = ZoneLocalTime(3).ToLocal(Utc(2026, 6, 1, 12));
    EXPECT_EQ(fixed.hour, 9);
    EXPECT_EQ(fixed.zone, "UTC-03:00");
    EXPECT_EQ(platform::UtcOffsetText(-5 * 3600 - 30 * 60), "-05:30");
    EXPECT_EQ(platform::UtcOffsetText(3600), "+01:00");
}

TEST(PlaceLocalTime, FollowsTheCurrentPlacesZone) {
    std::int16_t hoursWest = 6;
    const PlaceLocalTime clock(hoursWest);
    const std::int64_t t = Utc(2026, 6, 1, 18);
    EXPECT_EQ(clock.ToLocal(t).zone, "CDT");
    hoursWest = 5;
    EXPECT_EQ(clock.ToLocal(t).zone, "EDT");
    EXPECT_EQ(clock.ToLocal(t).hour, 14);
    EXPECT_EQ(clock.OffsetWest(), 5 * 3600L);
}

}  // namespace
}  // namespace veruda::platform
