// CSV fields are quoted exactly when a reader would otherwise split or join them.
#include "platform/csv.h"

#include <gtest/gtest.h>

namespace veruda::platform {
namespace {

TEST(Csv, QuotesOnlyTheFieldsThatNeedIt) {
    const struct {
        const char* field;
        const char* written;
    } cases[] = {
        {"", ""},
        {"CDT", "CDT"},
        {"CST, then CDT", "\"CST, then CDT\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"cr\r", "\"cr\r\""},
        {"a;b/c d", "a;b/c d"},
    };
    for (const auto& c : cases) EXPECT_EQ(CsvField(c.field), c.written) << c.field;
}

TEST(Csv, RecordJoinsWithCommasAndEndsTheLine) {
    EXPECT_EQ(CsvRecord({"2026-03-08", "CST, then CDT", "", "x"}),
              "2026-03-08,\"CST, then CDT\",,x\n");
    EXPECT_EQ(CsvRecord({}), "\n");
}

}  // namespace
}  // namespace veruda::platform
