#include "places/coordinates.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "places/nearest_station.h"
#include "platform/local_time.h"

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

namespace {

// The forms without hemisphere letters: DDMM, or signed decimal degrees.
ParsedValue ParsePlainCoordinate(std::string_view text, Axis axis) {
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

}  // namespace

ParsedValue ParseTimeZone(std::string_view text) {
    for (int hours = MinTimeZone; hours <= MaxTimeZone; ++hours)
        if (text == platform::ZoneNameForHoursWest(hours)) {
            ParsedValue parsed;
            parsed.ok = true;
            parsed.value = hours;
            return parsed;
        }
    const std::string rule = "the time zone is whole hours west of Greenwich, " +
                             std::to_string(MinTimeZone) + " to " + std::to_string(MaxTimeZone) +
                             " (6 is Central Standard Time), or its zone: America/New_York, "
                             "America/Chicago, America/Denver, America/Los_Angeles, "
                             "America/Anchorage or Pacific/Honolulu";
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

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

char Upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// An unsigned decimal number at the start of text, taken off it.
std::optional<double> TakeNumber(std::string_view& text) {
    std::size_t n = 0;
    while (n < text.size() && (IsDigit(text[n]) || text[n] == '.')) ++n;
    const std::string_view number = text.substr(0, n);
    if (number.empty() || !IsDecimal(number) || number.front() == '+') return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + n, value);
    if (error != std::errc() || end != number.data() + n) return std::nullopt;
    text.remove_prefix(n);
    return value;
}

bool TakeMark(std::string_view& text, std::string_view mark) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    if (text.substr(0, mark.size()) != mark) return false;
    text.remove_prefix(mark.size());
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    return true;
}

// "86.47", "86°28'", "86°28.5'" or "86°28'30\"" (° may be "d", ' may be ′, " may be ″): degrees.
std::optional<double> Sexagesimal(std::string_view text) {
    const std::optional<double> degrees = TakeNumber(text);
    if (!degrees) return std::nullopt;
    if (text.empty()) return degrees;
    if (!TakeMark(text, "\u00B0") && !TakeMark(text, "d")) return std::nullopt;
    if (text.empty()) return degrees;
    const std::optional<double> minutes = TakeNumber(text);
    if (!minutes || *minutes >= 60) return std::nullopt;
    double seconds = 0;
    if (TakeMark(text, "'") || TakeMark(text, "\u2032")) {
        if (!text.empty()) {
            const std::optional<double> s = TakeNumber(text);
            if (!s || *s >= 60 || !(TakeMark(text, "\"") || TakeMark(text, "\u2033")))
                return std::nullopt;
            seconds = *s;
        }
    }
    if (!text.empty()) return std::nullopt;
    return *degrees + *minutes / 60.0 + seconds / 3600.0;
}

}  // namespace

ParsedValue ParseCoordinate(std::string_view text, Axis axis) {
    std::string_view body = Trimmed(text);
    // A hemisphere letter first or last: N or S for a latitude, E or W for a longitude.
    const char positive = axis == Axis::kLatitude ? 'N' : 'E';
    const char negative = axis == Axis::kLatitude ? 'S' : 'W';
    char hemisphere = 0;
    for (const bool last : {true, false}) {
        if (body.empty() || hemisphere) break;
        const char c = Upper(last ? body.back() : body.front());
        if (c != 'N' && c != 'S' && c != 'E' && c != 'W') continue;
        if (c != positive && c != negative) {
            return Refused(std::string(1, c) + " is a letter of the " +
                           (axis == Axis::kLatitude ? "longitude; a latitude is N or S"
                                                    : "latitude; a longitude is E or W"));
        }
        hemisphere = c;
        body = Trimmed(last ? body.substr(0, body.size() - 1) : body.substr(1));
    }
    if (!hemisphere) {
        // The degree sign without a hemisphere: the sign of the number says it.
        if (body.find("\u00B0") == std::string_view::npos) return ParsePlainCoordinate(text, axis);
        const bool minus = !body.empty() && body.front() == '-';
        if (minus) body.remove_prefix(1);
        const std::optional<double> degrees = Sexagesimal(body);
        if (!degrees)
            return Refused("not a " +
                           std::string(axis == Axis::kLatitude ? "latitude" : "longitude") + "; " +
                           Forms(axis));
        char decimal[48];
        std::snprintf(decimal, sizeof decimal, "%s%.6f", minus ? "-" : "", *degrees);
        return ParsePlainCoordinate(decimal, axis);
    }
    const std::optional<double> degrees = Sexagesimal(body);
    if (!degrees) {
        return Refused("not a " + std::string(axis == Axis::kLatitude ? "latitude" : "longitude") +
                       "; with a letter give degrees (32.47N, 86.47W) or degrees and minutes "
                       "(86\u00B028'W)");
    }
    char decimal[48];
    std::snprintf(decimal, sizeof decimal, "%s%.6f", hemisphere == negative ? "-" : "", *degrees);
    return ParsePlainCoordinate(decimal, axis);
}

PositionResult ResolvePosition(std::string_view latitude, std::string_view longitude,
                               std::string_view timeZone, const Gazetteer& gazetteer) {
    PositionResult result;
    const ParsedValue lat = ParseCoordinate(latitude, Axis::kLatitude);
    if (!lat.ok) {
        result.error = "--lat " + std::string(latitude) + ": " + lat.error;
        return result;
    }
    const ParsedValue lon = ParseCoordinate(longitude, Axis::kLongitude);
    if (!lon.ok) {
        result.error = "--lon " + std::string(longitude) + ": " + lon.error;
        return result;
    }
    // Every zone the clock knows lies in the Americas or the Pacific, west of Greenwich: a
    // longitude east of it is a dropped minus sign far more often than a place in Asia.
    if (lon.value < 0) {
        std::string west(Trimmed(longitude));
        if (!west.empty() && west.front() == '+') west.erase(0, 1);
        const bool letter =
            !west.empty() && (Upper(west.back()) == 'E' || Upper(west.front()) == 'E');
        if (letter) {
            west.erase(Upper(west.back()) == 'E' ? west.size() - 1 : 0, 1);
            west = std::string(Trimmed(west)) + "W";
        } else {
            west = "-" + west;
        }
        result.error = "--lon " + std::string(longitude) +
                       " is east of Greenwich, where no zone of this clock is; did you mean " +
                       west + " (west)?";
        return result;
    }
    result.latitude = lat.value;
    result.longitude = lon.value;
    if (!timeZone.empty()) {
        const ParsedValue zone = ParseTimeZone(timeZone);
        if (!zone.ok) {
            result.error = "--tz " + std::string(timeZone) + ": " + zone.error;
            return result;
        }
        result.timeZone = zone.value;
        result.ok = true;
        return result;
    }
    // Without --tz: the zone of the nearest place, when Alabama is that near.
    const GazetteerPlace* nearest = nullptr;
    int zone = 0;
    double best = 0;
    for (const RegionRecord& region : gazetteer.Regions())
        for (int a = 0; a < region.areaCount; ++a)
            for (int p = 0; p < region.areas[a].placeCount; ++p) {
                const GazetteerPlace& place = region.areas[a].places[p];
                const double km = DistanceKm(lat.value, lon.value, place.latitude, place.longitude);
                if (!nearest || km < best)
                    nearest = &place, best = km, zone = region.areas[a].timeZone;
            }
    if (!nearest || best > kZoneFromGazetteerKm) {
        // The position as read, so that a number taken as degrees and minutes ("32" is
        // 0°32') shows itself.
        char why[224];
        std::snprintf(why, sizeof why,
                      "the position %d\u00B0%02d' %c, %d\u00B0%02d' W is %.0f km from the nearest "
                      "place of Alabama: give --tz (hours west, or a zone such as "
                      "America/Chicago)",
                      std::abs(lat.value) / 100, std::abs(lat.value) % 100,
                      lat.value < 0 ? 'S' : 'N', lon.value / 100, lon.value % 100, best);
        result.error = why;
        return result;
    }
    result.timeZone = zone;
    result.ok = true;
    return result;
}

}  // namespace veruda::places
