#include "platform/terminal_text.h"

#include <gtest/gtest.h>

namespace veruda::platform {
namespace {

TEST(TerminalSafe, ControlsAndBrokenUtf8AreShownLettersAreKept) {
    struct Case {
        const char* what;
        std::string in, out;
    } cases[] = {
        {"plain", "Prattville, Autauga A-N", "Prattville, Autauga A-N"},
        {"newline and tab stay", "one\ntwo\tthree", "one\ntwo\tthree"},
        {"a title and a cleared screen", "\x1b]0;PWNED\x07\x1b[2J", "\\e]0;PWNED\\x07\\e[2J"},
        {"C0 and DEL", std::string("a\0b\rc\x7f", 6), "a\\x00b\\x0dc\\x7f"},
        {"C1 as UTF-8",
         "\xc2\x9b"
         "31m\xc2\x80",
         "\\x9b31m\\x80"},
        {"C1 as a raw byte",
         "\x9b"
         "2J",
         "\\x9b2J"},
        {"letters, degrees and dashes", "30°41′ N — Añasco", "30°41′ N — Añasco"},
        {"a cut sequence", "caf\xc3", "caf\\xc3"},
        {"an overlong slash", "\xc0\xaf", "\\xc0\\xaf"},
        {"a surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
        {"beyond U+10FFFF", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
        {"four bytes", "\xf0\x9f\x8e\xa3", "\xf0\x9f\x8e\xa3"},
    };
    for (const Case& c : cases) EXPECT_EQ(TerminalSafe(c.in), c.out) << c.what;
}

}  // namespace
}  // namespace veruda::platform
