// The steps' clock reads every step as the conversion does, across both changes of the clock,
// with a handful of look-ups instead of one a step.
#include "platform/stepped_clock.h"

#include <gtest/gtest.h>

#include "platform/zone_local_time.h"

namespace veruda::platform {
namespace {

TEST(SteppedClock, EveryStepAsTheConversionReadsIt) {
    const ZoneLocalTime central(6);
    const UsRuleLocalTime rule(6, true);
    const UsRuleLocalTime hawaii(10, false);
    struct Case {
        const LocalTimeConversion* clock;
        platform::CivilDate day;  // the chart starts at 16:00 standard time of the day before
    };
    const Case cases[] = {
        {&central, {2026, 2, 8}},  {&central, {2026, 10, 1}}, {&central, {2026, 5, 21}},
        {&rule, {1994, 3, 3}},     {&rule, {1994, 9, 30}},    {&central, {2026, 2, 9}},
        {&central, {2026, 10, 2}}, {&hawaii, {2026, 2, 8}},
    };
    for (const Case& c : cases) {
        const std::int64_t start =
            (DaysFromCivil(c.day) - 1) * 86400 + 16 * 3600 + c.clock->OffsetWest();
        const SteppedClock steps(*c.clock, start, 360, 638);
        for (int i = 0; i < 638; ++i) {
            const LocalDateTime want = c.clock->ToLocal(start + 360 * i);
            const LocalDateTime got = steps.At(i);
            ASSERT_EQ(DateText(got), DateText(want)) << c.day.month << "/" << c.day.day << " " << i;
            ASSERT_EQ(got.utcOffset, want.utcOffset);
            ASSERT_EQ(got.daylight, want.daylight);
            ASSERT_EQ(got.zone, want.zone);
            ASSERT_EQ(got.yearDay, want.yearDay);
        }
        EXPECT_LE(steps.Lookups(), 12) << c.day.month << "/" << c.day.day;
    }
}

}  // namespace
}  // namespace veruda::platform
