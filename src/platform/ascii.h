#pragma once
// ASCII letter case, whatever the locale: key codes and the program's own names are ASCII,
// and a locale's toupper may map 'i' elsewhere (Turkish) or leave it alone.

namespace veruda::platform {

constexpr int AsciiUpper(int c) {
    return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
}
constexpr char AsciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace veruda::platform
