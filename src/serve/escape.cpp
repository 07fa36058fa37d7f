/*
 * Turns untrusted text into forms that fit HTML, URLs and log lines, and checks byte strings for
 * valid UTF-8. The three escapers each make one pass over the input and build a new string,
 * working byte by byte with no notion of characters. The functions share no state and don't call
 * each other, so a caller picks the one that suits the destination.
 */
#include "serve/escape.h"

#include <cstdint>

namespace veruda::serve {

// Text must pass through once only: a second pass would turn "&amp;" into "&amp;amp;".
std::string HtmlEscape(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 16);
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string PercentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        // Plain char may be signed, and a negative value would index outside kHex; as unsigned,
        // byte 0xC3 splits into 12 and 3 and gives "%C3".
        const auto b = static_cast<unsigned char>(c);
        if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') ||
            b == '-' || b == '.' || b == '_' || b == '~') {
            out += c;
        } else {
            out += '%';
            out += kHex[b >> 4];
            out += kHex[b & 15];
        }
    }
    return out;
}

std::string LogEscape(std::string_view text, std::size_t maxBytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    // The limit counts input bytes, not output: 512 unprintable bytes grow to 2048 characters
    // before the dots.
    const std::size_t shown = text.size() < maxBytes ? text.size() : maxBytes;
    for (std::size_t i = 0; i < shown; ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b == '"' || b == '\\') {
            out += '\\';
            out += static_cast<char>(b);
        } else if (b >= 0x20 && b < 0x7f) {
            out += static_cast<char>(b);
        } else {
            out += "\\x";
            out += kHex[b >> 4];
            out += kHex[b & 15];
        }
    }
    if (shown < text.size()) out += "...";
    return out;
}

bool IsUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        int length = 0;
        std::uint32_t code = 0;
        if (b < 0x80) {
            ++i;
            continue;
        } else if (b >= 0xc2 && b < 0xe0) {
            length = 2;
            code = b & 0x1f;
        } else if (b >= 0xe0 && b < 0xf0) {
            length = 3;
            code = b & 0x0f;
        } else if (b >= 0xf0 && b < 0xf5) {
            length = 4;
            code = b & 0x07;
        } else {
            return false;
        }
        // Must precede the loop, which reads up to text[i + length - 1].
        if (i + length > text.size()) return false;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xc0) != 0x80) return false;
            code = (code << 6) | (next & 0x3f);
        }
        // The lead byte alone can't rule these out: E0 80 80 decodes to 0, too small for three
        // bytes, and ED A0 80 to 0xd800, a surrogate.
        if ((length == 3 && code < 0x800) || (length == 4 && (code < 0x10000 || code > 0x10ffff)) ||
            (code >= 0xd800 && code <= 0xdfff))
            return false;
        i += length;
    }
    return true;
}

}  // namespace veruda::serve
