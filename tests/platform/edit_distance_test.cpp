#include "platform/edit_distance.h"

#include <gtest/gtest.h>

namespace veruda::platform {
namespace {

TEST(EditDistance, CountsChangesInsertionsAndDeletionsWithoutLetterCase) {
    const struct {
        const char* a;
        const char* b;
        std::size_t distance;
    } cases[] = {
        {"", "", 0},
        {"place", "", 5},
        {"", "tz", 2},
        {"plac", "place", 1},
        {"palce", "place", 2},
        {"Prattvile", "prattville", 1},
        {"MOBILE", "mobile", 0},
        {"kitten", "sitting", 3},
        {"--yaer", "--year", 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EditDistance(c.a, c.b), c.distance) << c.a << " / " << c.b;
        EXPECT_EQ(EditDistance(c.b, c.a), c.distance) << c.b << " / " << c.a;
    }
}

}  // namespace
}  // namespace veruda::platform
