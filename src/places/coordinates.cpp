#include "places/coordinates.h"

#include <charconv>
#include <cmath>

namespace veruda::places {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool AllDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (!IsDigit(c)) return false;
    }
    return true;
}

// [+-] digits [. digits], with at least one digit; nothing else (no exponent, no "inf").
bool IsDecimal(std::string_view text) {
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
    const auto point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    if (whole.empty() && fraction.empty()) return false;
    return (whole.empty() || AllDigits(whole)) && (fraction.empty() || AllDigits(fraction));
}

std::string Forms(Axis axis) {
    return axis == Axis::kLatitude
               ? "give degrees x 100 + minutes north (3228) or decimal degrees (32.4739)"
               : "give degrees x 100 + minutes west (8628) or decimal degrees, west negative "
                 "(-86.4597)";
}

ParsedValue Refused(std::string message) {
    ParsedValue parsed;
    parsed.error = std::move(message);
    return parsed;
}

}  // namespace

ParsedValue ParseCoordinate(std::string_view text, Axis axis) {
    const int maxDegrees = axis == Axis::kLatitude ? 90 : 180;
    int ddmm = 0;
    if (AllDigits(text)) {
        if (text.size() > 5) return Refused("too large; " + Forms(axis));
        std::from_chars(text.data(), text.data() + text.size(), ddmm);
        if (ddmm % 100 >= 60) return Refused("the minutes (the last two digits) must be below 60");
    } else if (IsDecimal(text)) {
        const bool negative = text.front() == '-';
        if (text.front() == '+' || negative) text.remove_prefix(1);
        double degrees = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), degrees);
        if (error != std::errc() || end != text.data() + text.size()) {
            return Refused("not a number of degrees; " + Forms(axis));
        }
        if (degrees > maxDegrees) {
            const bool looksDdmm = text.find('.') == std::string_view::npos && degrees <= 18000;
            return Refused(
                "beyond " + std::to_string(maxDegrees) + " degrees" +
                (looksDdmm ? "; degrees x 100 + minutes are written without a sign" : ""));
        }
        const long minutes = std::lround(degrees * 60.0);
        ddmm = static_cast<int>(minutes / 60 * 100 + minutes % 60);
        // North and west are positive inside the program; decimal degrees have east positive.
        const bool positive = axis == Axis::kLatitude ? !negative : negative;
        if (!positive) ddmm = -ddmm;
    } else {
        return Refused(std::string("not a ") +
                       (axis == Axis::kLatitude ? "latitude" : "longitude") + "; " + Forms(axis));
    }
    if (std::abs(ddmm) > maxDegrees * 100) {
        return Refused("beyond " + std::to_string(maxDegrees) + " degrees");
    }
    ParsedValue parsed;
    parsed.ok = true;
    parsed.value = ddmm;
    return parsed;
}

ParsedValue ParseTimeZone(std::string_view text) {
    const std::string rule = "the time zone is whole hours west of Greenwich, " +
                             std::to_string(MinTimeZone) + " to " + std::to_string(MaxTimeZone) +
                             " (6 is Central Standard Time)";
    int hours = 0;
    if (!AllDigits(text) || text.size() > 2) {
        // "-6" is how UTC-6 is often written: say what to type instead.
        const std::string_view west = text.substr(text.empty() ? 0 : 1);
        if (!text.empty() && text.front() == '-' && AllDigits(west) && west.size() <= 2) {
            std::from_chars(west.data(), west.data() + west.size(), hours);
            if (hours >= MinTimeZone && hours <= MaxTimeZone) {
                return Refused(rule + "; for UTC" + std::string(text) + " give " +
                               std::string(west));
            }
        }
        return Refused(rule);
    }
    std::from_chars(text.data(), text.data() + text.size(), hours);
    if (hours < MinTimeZone || hours > MaxTimeZone) return Refused(rule);
    ParsedValue parsed;
    parsed.ok = true;
    parsed.value = hours;
    return parsed;
}

}  // namespace veruda::places
