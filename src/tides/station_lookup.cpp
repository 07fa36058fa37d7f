#include "tides/station_lookup.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "platform/edit_distance.h"

namespace veruda::tides {

namespace {

constexpr std::size_t kMaxSuggestions = 5;

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool StartsWithIgnoringCase(std::string_view text, std::size_t at, std::string_view prefix) {
    if (text.size() - at < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (Lower(text[at + i]) != Lower(prefix[i])) return false;
    return true;
}

bool WordStart(std::string_view name, std::size_t at) {
    if (at == 0) return true;
    const char before = name[at - 1];
    return before == ' ' || before == '(' || before == ',' || before == '-' || before == '/';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// The name's part before its state, which is what people type.
std::string_view ShortName(std::string_view name) {
    const std::size_t comma = name.rfind(", ");
    return comma == std::string_view::npos ? name : name.substr(0, comma);
}

// The whole name, without its state, or its first part ("Dauphin Island" of "Dauphin Island,
// Mobile Bay, Alabama").
bool WholeName(std::string_view name, std::string_view text) {
    const std::size_t first = name.find(", ");
    for (std::size_t length : {name.size(), ShortName(name).size(), first})
        if (length == text.size() && StartsWithIgnoringCase(name, 0, text)) return true;
    return false;
}

// The text as typed, in quotes, with control bytes shown as "?" so that a message cannot
// steer the terminal. (Appended: GCC 12 warns wrongly about a literal + std::string here.)
std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) ? '?' : c;
    out += '"';
    return out;
}

}  // namespace

double DistanceKm(double latitude1, double longitude1, double latitude2, double longitude2) {
    constexpr double kRad = std::numbers::pi / 180.0;
    const double a = std::pow(std::sin((latitude2 - latitude1) * kRad / 2), 2) +
                     std::cos(latitude1 * kRad) * std::cos(latitude2 * kRad) *
                         std::pow(std::sin((longitude2 - longitude1) * kRad / 2), 2);
    return 2 * 6371.0 * std::asin(std::min(1.0, std::sqrt(a)));
}

std::vector<StationDistance> NearestStations(double latitude, double longitude, std::size_t count) {
    std::vector<StationDistance> all;
    for (const NoaaStation& s : StationTable())
        all.push_back({&s, DistanceKm(latitude, longitude, s.latitude, s.longitude)});
    std::stable_sort(all.begin(), all.end(),
                     [](const StationDistance& a, const StationDistance& b) {
                         return a.kilometres < b.kilometres;
                     });
    if (all.size() > count) all.resize(count);
    return all;
}

StationLookup FindStation(std::string_view typed) {
    StationLookup result;
    const std::string_view text = Trim(typed);
    if (text.empty()) {
        result.error = "no station given";
        return result;
    }
    if (const NoaaStation* byId = StationById(text)) {
        result.station = byId;
        return result;
    }
    std::vector<const NoaaStation*> whole, start, word;
    for (const NoaaStation& s : StationTable()) {
        const std::string_view name = s.name;
        if (WholeName(name, text)) whole.push_back(&s);
        if (StartsWithIgnoringCase(name, 0, text)) start.push_back(&s);
        for (std::size_t at = 0; at < name.size(); ++at)
            if (WordStart(name, at) && StartsWithIgnoringCase(name, at, text)) {
                word.push_back(&s);
                break;
            }
    }
    for (const std::vector<const NoaaStation*>* found : {&whole, &start, &word}) {
        if (found->size() == 1) {
            result.station = found->front();
            return result;
        }
        if (found->size() > 1) {
            result.candidates = *found;
            result.error = Quoted(text);
            result.error += " fits " + std::to_string(found->size()) + " tide stations:";
            for (const NoaaStation* s : *found) result.error += "\n  " + StationLabel(*s);
            return result;
        }
    }
    std::vector<std::pair<std::size_t, const NoaaStation*>> ranked;
    for (const NoaaStation& s : StationTable()) {
        const std::string_view name = ShortName(s.name);
        std::size_t best = platform::EditDistance(text, name);
        // A near spelling of any of its words, or of its beginning, counts as well.
        for (std::size_t at = 0; at < name.size(); ++at)
            if (WordStart(name, at))
                best = std::min(
                    best, platform::EditDistance(
                              text, name.substr(at, std::min(text.size(), name.size() - at))));
        ranked.push_back({best, &s});
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    const std::size_t limit = std::max<std::size_t>(2, text.size() / 3);
    for (const auto& [distance, station] : ranked) {
        if (distance > limit || result.suggestions.size() == kMaxSuggestions) break;
        result.suggestions.push_back(station);
    }
    result.error = "no tide station ";
    result.error += Quoted(text);
    if (!result.suggestions.empty()) {
        result.error += "; did you mean:";
        for (const NoaaStation* s : result.suggestions) result.error += "\n  " + StationLabel(*s);
    }
    return result;
}

PlaceStation StationOfPlace(double latitude, double longitude) {
    PlaceStation result;
    const std::vector<StationDistance> nearest = NearestStations(latitude, longitude, 1);
    if (nearest.empty()) return result;
    result.nearest = nearest.front();
    if (result.nearest.kilometres <= kStationReachKm) result.station = result.nearest.station;
    return result;
}

std::string StationLabel(const NoaaStation& station) {
    return std::string(station.name) + " (NOAA " + std::string(station.id) + ")";
}

std::string Kilometres(double km) {
    char text[32];
    std::snprintf(text, sizeof text, km < 10 ? "%.1f km" : "%.0f km", km);
    return text;
}

std::string PlaceStationLine(const PlaceStation& place) {
    if (place.nearest.station == nullptr) return "No tides: there is no tide station";
    if (place.station != nullptr && place.nearest.kilometres < 0.05)
        return "Tides of " + StationLabel(*place.station);
    if (place.station != nullptr)
        return "Tides of " + StationLabel(*place.station) + ", " +
               Kilometres(place.nearest.kilometres) + " away";
    return "No tides: the nearest station, " + StationLabel(*place.nearest.station) + ", is " +
           Kilometres(place.nearest.kilometres) + " away";
}

}  // namespace veruda::tides
