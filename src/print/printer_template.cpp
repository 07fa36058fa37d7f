#include "print/printer_template.h"

#include <cstdio>

#include "platform/ascii.h"

namespace veruda::print {
namespace {

char Upper(std::uint8_t c) {
    return static_cast<char>(platform::AsciiUpper(static_cast<int>(c)));
}

void SendDecimal(long value, int minDigits, ByteSink& out) {
    char text[32];
    int n = std::snprintf(text, sizeof text, "%0*ld", minDigits, value);
    for (int i = 0; i < n; ++i) out.SendByte(static_cast<std::uint8_t>(text[i]));
}

// The number a value character stands for (those that take a format character).
long TokenValue(char value, std::uint8_t raw, TemplateValues& values) {
    switch (value) {
        case 'C':
            return values.columns;
        case 'H':
        case 'R':
            return values.hdpi;
        case 'V':
            return values.vdpi;
        case 'W':
            return values.bytes;
        case 'P':
            return values.dotsPerPass == 0 ? 0
                                           : values.bytes * values.dataBits / values.dotsPerPass;
        case 'X':
            return values.x;
        case 'Y':
            return values.y;
        case 'U':
            values.planes = values.screenPlanes;
            return values.screenPlanes;
        default:
            return raw;
    }
}

// Sends `number` in the way the format character asks; false for an unknown format.
bool SendFormatted(long number, char format, ByteSink& out) {
    switch (format) {
        case '0':
        case '>':
        case 'A':
            SendDecimal(number, 0, out);
            return true;
        case '1':
        case '2':
        case '3':
        case '4':
        case '5':
            SendDecimal(number, format - '0', out);
            return true;
        case 'C':
            out.SendByte(static_cast<std::uint8_t>(number & 0xFF));
            return true;
        case 'F':
            for (long i = 0; i < number; ++i) out.SendByte(0x0A);
            return true;
        case 'H':
            out.SendByte(static_cast<std::uint8_t>((number >> 8) & 0xFF));
            out.SendByte(static_cast<std::uint8_t>(number & 0xFF));
            return true;
        case 'L':
            out.SendByte(static_cast<std::uint8_t>(number & 0xFF));
            out.SendByte(static_cast<std::uint8_t>((number >> 8) & 0xFF));
            return true;
        default:
            return false;
    }
}

// Index just past the ">" at or after `from`, or the end of the string.
std::size_t PastTokenEnd(std::span<const std::uint8_t> body, std::size_t from) {
    while (from < body.size() && body[from] != '>') ++from;
    return from < body.size() ? from + 1 : body.size();
}

}  // namespace

int ExpandTemplate(std::span<const std::uint8_t> body, TemplateValues& values, ByteSink& out) {
    int status = 0;
    std::size_t i = 0;
    while (i < body.size()) {
        if (body[i] != '<') {
            out.SendByte(body[i++]);
            continue;
        }
        // An empty token ("<>") or a "<" at the very end sends nothing.
        if (i + 1 >= body.size() || body[i + 1] == '>') {
            i = PastTokenEnd(body, i + 1);
            continue;
        }
        std::uint8_t raw = body[i + 1];
        char value = Upper(raw);
        if (value == 'S' || value == 'T' || value == 'Z') {
            if (value == 'S') {
                out.SendByte(values.plane >= values.planes ? 'W' : 'V');
            } else if (value == 'T') {
                SendPalette(out);
            } else {
                SendColourConfiguration(values.screenPlanes, out);
            }
            i = PastTokenEnd(body, i + 2);
            continue;
        }
        long number = TokenValue(value, raw, values);
        // "<C>" has ">" as its format character, which also ends the token.
        char format = i + 2 < body.size() ? Upper(body[i + 2]) : '\0';
        if (!SendFormatted(number, format, out) && status == 0) status = kStatusBadToken;
        i = format == '>' ? i + 3 : PastTokenEnd(body, i + 3);
    }
    return status;
}

int SendPositioning(std::span<const std::uint8_t> body, long offsetX, long offsetY,
                    TemplateValues& values, ByteSink& out) {
    // The original worked in a copy of at most 71 bytes.
    constexpr std::size_t kWorkingCopy = 71;
    if (body.size() > kWorkingCopy) body = body.first(kWorkingCopy);
    int status = 0;
    std::size_t start = 0;
    while (start <= body.size()) {
        std::size_t end = start;
        while (end < body.size() &&
               !(body[end] == '|' && end + 1 < body.size() && body[end + 1] == '|')) {
            ++end;
        }
        std::span<const std::uint8_t> sub = body.subspan(start, end - start);
        std::size_t i = 0;
        while (i < sub.size() && sub[i] == ' ') ++i;
        long scale = 0;
        // Scales are small numbers; the cap only keeps a corrupt string from overflowing.
        while (i < sub.size() && sub[i] >= '0' && sub[i] <= '9') {
            if (scale < 1000000) scale = scale * 10 + (sub[i] - '0');
            ++i;
        }
        if (i < sub.size() && sub[i] == ':') ++i;
        std::span<const std::uint8_t> command = sub.subspan(i);

        long v = scale;
        for (std::size_t j = 0; j < command.size(); ++j) {
            if (command[j] != '<') continue;
            char value = j + 1 < command.size() ? Upper(command[j + 1]) : '\0';
            if (value == 'X') {
                v = scale * offsetX / 100;
                values.x = v;
            } else if (value == 'Y') {
                v = v * offsetY / 100;
                values.y = v;
            } else {
                v = 0;
            }
            j = PastTokenEnd(command, j + 1) - 1;
        }
        if (v != 0) {
            int s = ExpandTemplate(command, values, out);
            if (status == 0) status = s;
        }
        if (end >= body.size()) break;
        start = end + 2;
    }
    return status;
}

}  // namespace veruda::print
