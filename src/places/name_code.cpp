#include "places/name_code.h"

#include "platform/ascii.h"

namespace veruda::places {

namespace {

using platform::AsciiUpper;

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char DigitOf(char c) {
    switch (AsciiUpper(c)) {
        case 'B':
        case 'F':
        case 'P':
        case 'V':
            return '1';
        case 'C':
        case 'G':
        case 'J':
        case 'K':
        case 'Q':
        case 'S':
        case 'X':
        case 'Z':
            return '2';
        case 'D':
        case 'T':
            return '3';
        case 'L':
            return '4';
        case 'M':
        case 'N':
            return '5';
        case 'R':
            return '6';
        default:
            return '0';
    }
}

}  // namespace

bool NameCode(std::string_view text, NameCodeText& code) {
    if (text.size() > MaxCodedLength) return false;
    // An empty text codes its terminator, as a C string would.
    const char first = text.empty() ? '\0' : text.front();
    code = {AsciiUpper(first), '0', '0', '0', '\0'};
    char previous = DigitOf(first);
    std::size_t placed = 0;
    for (std::size_t i = 1; i < text.size() && placed < 3; ++i) {
        const char digit = DigitOf(text[i]);
        if (digit == previous) continue;  // a repeated sound counts once
        if (digit != '0') code[1 + placed++] = digit;
        previous = digit;
    }
    return true;
}

bool IsSimilar(std::string_view name, const NameCodeText& key) {
    while (!name.empty() && !IsLetter(name.front())) name.remove_prefix(1);
    if (name.empty() || AsciiUpper(name.front()) != key[0]) return false;
    NameCodeText code{};
    if (!NameCode(name, code)) return false;
    for (int i = 1; i <= 3; ++i) {
        if (key[i] == '0') return true;  // the key's trailing zeros match anything
        if (code[i] != key[i]) return false;
    }
    return true;
}

}  // namespace veruda::places
