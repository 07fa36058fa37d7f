#include "platform/text_codec.h"

#include <cstdio>

#include "platform/cp437.h"

namespace veruda::platform {

namespace {
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}
}  // namespace

std::string Cp437ToUtf8(std::string_view text) {
    const auto& table = Cp437ToUnicode();
    std::string out;
    for (unsigned char c : text) AppendUtf8(out, c < 0x80 ? static_cast<char32_t>(c) : table[c]);
    return out;
}

std::string Utf8ToCp437(std::string_view text, char missing) {
    const auto& table = Cp437ToUnicode();
    std::string out;
    for (std::size_t k = 0; k < text.size();) {
        const auto c = static_cast<unsigned char>(text[k]);
        const int length = c < 0x80         ? 1
                           : (c >> 5) == 6  ? 2
                           : (c >> 4) == 14 ? 3
                           : (c >> 3) == 30 ? 4
                                            : 0;
        if (length == 0 || k + length > text.size()) {
            out += missing;
            ++k;
            continue;
        }
        char32_t code = length == 1 ? c : c & (0x7F >> length);
        bool valid = true;
        for (int n = 1; n < length; ++n) {
            const auto next = static_cast<unsigned char>(text[k + n]);
            valid = valid && (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        k += valid ? length : 1;
        if (!valid) {
            out += missing;
        } else if (code < 0x80) {
            out += static_cast<char>(code);
        } else {
            char byte = missing;
            for (int b = 0x80; b < 0x100; ++b)
                if (table[static_cast<std::size_t>(b)] == code) byte = static_cast<char>(b);
            out += byte;
        }
    }
    return out;
}

std::string JsonQuoted(std::string_view text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out += escape;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

}  // namespace veruda::platform
