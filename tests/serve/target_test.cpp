// The request target is taken apart before anything reads it, and refused whole when any
// part of it is hostile.
#include <gtest/gtest.h>

#include "serve/escape.h"
#include "serve/target.h"

namespace veruda::serve {
namespace {

// Checks how ParseTarget splits a request target into decoded path segments and named parameters,
// or gives a status and an error text instead, and how text is escaped for HTML, addresses and the
// log. Splitting comes before decoding, so an encoded ampersand stays inside its value. A plus
// sign in the query becomes a space, and empty segments and parameters are accepted.
TEST(Target, DecodesSegmentsAndParameters) {
    const Target t = ParseTarget("/place/Mobile%2C%20Mobile%20River/2027-03-14?days=3&q=a+b%26c");
    ASSERT_TRUE(t.ok) << t.error;
    EXPECT_EQ(t.segments,
              (std::vector<std::string>{"place", "Mobile, Mobile River", "2027-03-14"}));
    EXPECT_EQ(t.Get("days"), "3");
    EXPECT_EQ(t.Get("q"), "a b&c");
    EXPECT_TRUE(ParseTarget("/").ok);
    EXPECT_TRUE(ParseTarget("//day//?place=x&&").ok);
    EXPECT_TRUE(ParseTarget("/day?place=Caf%C3%A9").ok);
}

TEST(Target, RefusesHostileTargets) {
    struct Case {
        std::string target;
        int status;
    };
    // The slash makes the first target one byte longer than kMaxTargetBytes. The case with the
    // zero byte gives its length, 6, because the string would otherwise end at that byte.
    const Case cases[] = {
        {"/" + std::string(kMaxTargetBytes, 'a'), 414},
        {"", 400},
        {"day", 400},
        {"/place/../etc/passwd", 400},
        {"/place/%2e%2e/x", 400},
        {"/place/./x", 400},
        {"/place/..%2f..%2fetc", 400},  // a decoded slash inside a segment
        {"/place/a%5cb", 400},
        {"/day?place=a%00b", 400},
        {"/day?place=%0d%0aSet-Cookie:x", 400},
        {"/day?place=%zz", 400},
        {"/day?place=%4", 400},
        {"/day?place=%C3%28", 400},     // not UTF-8
        {"/day?place=%ED%A0%80", 400},  // a surrogate
        {"/day?place=a&place=b", 400},
        {"/day?a=1&b=2&c=3&d=4&e=5&f=6&g=7&h=8&i=9&j=10&k=11&l=12&m=13&n=14&o=15&p=16&q=17", 400},
        {std::string("/day\0x", 6), 400},
        {"/day x", 400},
    };
    for (const Case& c : cases) {
        const Target t = ParseTarget(c.target);
        EXPECT_FALSE(t.ok) << c.target;
        EXPECT_EQ(t.status, c.status) << c.target;
        EXPECT_FALSE(t.error.empty()) << c.target;
    }
}

TEST(Escape, HtmlUrlAndLog) {
    EXPECT_EQ(HtmlEscape("<script>alert('x&y')</script> \""),
              "&lt;script&gt;alert(&#39;x&amp;y&#39;)&lt;/script&gt; &quot;");
    EXPECT_EQ(PercentEncode("Mobile, Mobile River/é"), "Mobile%2C%20Mobile%20River%2F%C3%A9");
    EXPECT_EQ(LogEscape(std::string("a\"b\\c\x01\n\xff", 8)), "a\\\"b\\\\c\\x01\\x0a\\xff");
    // None of these characters needs escaping, so the drop from 600 to 515 comes from the length
    // limit alone.
    EXPECT_EQ(LogEscape(std::string(600, 'x')).size(), 515u);
}

}  // namespace
}  // namespace veruda::serve
