#include "places/place_resolver.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <functional>

#include "places/current_place.h"
#include "places/place_ranking.h"

namespace veruda::places {

namespace {

Selection At(int region, int area, int place) {
    return {static_cast<std::int16_t>(region), static_cast<std::int16_t>(area),
            static_cast<std::int16_t>(place)};
}

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return Lower(x) == Lower(y); });
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

std::string NameAndArea(const PlaceEntry& entry) {
    std::string text(entry.name);
    text.append(", ").append(entry.areaName);
    return text;
}

// Whether text is the entry's "Name, Area", its parts compared by equal; without building the
// text, since a lookup tries every entry.
template <class Equal>
bool IsNameAndArea(const PlaceEntry& entry, std::string_view text, Equal equal) {
    const std::size_t n = entry.name.size();
    return text.size() == n + 2 + entry.areaName.size() && text.substr(n, 2) == ", " &&
           equal(text.substr(0, n), entry.name) && equal(text.substr(n + 2), entry.areaName);
}

// The entries for which match holds, in listing order.
std::vector<const PlaceEntry*> Matching(const std::vector<PlaceEntry>& entries,
                                        const std::function<bool(const PlaceEntry&)>& match) {
    std::vector<const PlaceEntry*> found;
    for (const PlaceEntry& entry : entries) {
        if (match(entry)) found.push_back(&entry);
    }
    return found;
}

}  // namespace

std::vector<PlaceEntry> AllPlaceEntries(const Gazetteer& gazetteer, const SpecialPlaces& special) {
    std::vector<PlaceEntry> entries;
    entries.reserve(static_cast<std::size_t>(gazetteer.PlaceCount() + gazetteer.StationCount() +
                                             special.Count()));
    for (int r = 0; r < gazetteer.RegionCount(); ++r) {
        const RegionRecord& region = *gazetteer.Region(r);
        for (int a = 0; a < region.areaCount; ++a) {
            const AreaRecord& area = region.areas[a];
            for (int p = 0; p < area.placeCount; ++p) {
                const GazetteerPlace& place = area.places[p];
                entries.push_back({At(r, a, p), region.name, area.name, place.name, place.latitude,
                                   place.longitude, area.timeZone});
            }
        }
        if (r != 0) continue;
        for (int i = 0; i < special.Count(); ++i) {
            const PlaceRecord& record = *special.At(i);
            entries.push_back({At(0, region.areaCount, i), region.name, SpecialPlacesAreaName,
                               record.name, record.latitude, record.longitude, record.timeZone});
        }
    }
    for (int g = 0; g < gazetteer.CoastalGroupCount(); ++g) {
        const CoastalGroup& group = *gazetteer.Coastal(g);
        for (int s = 0; s < group.stationCount; ++s) {
            const CoastalStation& station = group.stations[s];
            entries.push_back({At(gazetteer.RegionCount(), g, s), CoastalAreaName, group.name,
                               station.name, station.latitude, station.longitude, group.timeZone});
        }
    }
    return entries;
}

std::optional<PlaceEntry> EntryAt(Selection s, const Gazetteer& gazetteer,
                                  const SpecialPlaces& special) {
    if (!IsValidSelection(s, gazetteer, special)) return std::nullopt;
    const PlaceList list = ListOf(s.region, s.area, gazetteer, special);
    switch (list.kind) {
        case PlaceList::Kind::kAreaPlaces: {
            const GazetteerPlace& place = list.area->places[s.place];
            return PlaceEntry{s,
                              gazetteer.Region(s.region)->name,
                              list.area->name,
                              place.name,
                              place.latitude,
                              place.longitude,
                              list.area->timeZone};
        }
        case PlaceList::Kind::kStations: {
            const CoastalStation& station = list.group->stations[s.place];
            return PlaceEntry{s,
                              CoastalAreaName,
                              list.group->name,
                              station.name,
                              station.latitude,
                              station.longitude,
                              list.group->timeZone};
        }
        case PlaceList::Kind::kSpecialPlaces: {
            const PlaceRecord& record = *special.At(s.place);
            const std::string_view regionName =
                s.region < gazetteer.RegionCount()
                    ? std::string_view(gazetteer.Region(s.region)->name)
                    : CoastalAreaName;
            return PlaceEntry{s,
                              regionName,
                              SpecialPlacesAreaName,
                              record.name,
                              record.latitude,
                              record.longitude,
                              record.timeZone};
        }
        case PlaceList::Kind::kNone:
            break;
    }
    return std::nullopt;
}

std::string SelectionText(Selection s) {
    return std::to_string(s.region) + "," + std::to_string(s.area) + "," + std::to_string(s.place);
}

std::optional<Selection> ParseSelection(std::string_view text) {
    int values[3] = {};
    const char* at = text.data();
    const char* end = text.data() + text.size();
    for (int i = 0; i < 3; ++i) {
        while (at < end && *at == ' ') ++at;
        auto [next, error] = std::from_chars(at, end, values[i]);
        if (error != std::errc() || values[i] < INT16_MIN || values[i] > INT16_MAX) {
            return std::nullopt;
        }
        at = next;
        while (at < end && *at == ' ') ++at;
        if (i < 2) {
            if (at == end || *at != ',') return std::nullopt;
            ++at;
        }
    }
    if (at != end) return std::nullopt;
    return At(values[0], values[1], values[2]);
}

std::string CandidateLine(const PlaceEntry& entry) {
    return NameAndArea(entry) + "  " + std::to_string(entry.latitude) + " " +
           std::to_string(entry.longitude) + "  " + SelectionText(entry.selection);
}

std::vector<PlaceEntry> SuggestPlaces(std::string_view text, const Gazetteer& gazetteer,
                                      const SpecialPlaces& special, std::size_t limit) {
    std::vector<PlaceEntry> best;
    for (const RankedPlace& r : RankPlaces(Trim(text), gazetteer, special, MatchTier::kSpelling)) {
        if (best.size() == limit) break;
        best.push_back(r.entry);
    }
    return best;
}

PlaceResolution ResolvePlace(std::string_view raw, const Gazetteer& gazetteer,
                             const SpecialPlaces& special) {
    const std::string_view text = Trim(raw);
    PlaceResolution resolution;
    const std::vector<PlaceEntry> entries = AllPlaceEntries(gazetteer, special);
    auto found = [&](Selection selection) {
        resolution.kind = PlaceResolution::Kind::kFound;
        resolution.ok = true;
        resolution.selection = selection;
        return resolution;
    };
    const std::function<bool(const PlaceEntry&)> forms[] = {
        [&](const PlaceEntry& e) { return e.name == text; },
        [&](const PlaceEntry& e) { return EqualIgnoringCase(e.name, text); },
        [&](const PlaceEntry& e) { return IsNameAndArea(e, text, std::equal_to<>()); },
        [&](const PlaceEntry& e) { return IsNameAndArea(e, text, EqualIgnoringCase); },
    };
    for (const auto& form : forms) {
        const std::vector<const PlaceEntry*> matches = Matching(entries, form);
        if (matches.size() == 1) return found(matches[0]->selection);
        if (matches.empty()) continue;
        resolution.kind = PlaceResolution::Kind::kAmbiguous;
        // Appended, not "x" + std::string(...): GCC 12 at -O2 warns falsely (-Wrestrict).
        resolution.error.assign(1, '"').append(text).append("\" names ");
        resolution.error.append(std::to_string(matches.size()))
            .append(" places; give one as \"Name, Area\" or R,A,P:");
        for (const PlaceEntry* match : matches) {
            resolution.candidates.push_back(CandidateLine(*match));
            resolution.error.append("\n  ").append(resolution.candidates.back());
        }
        return resolution;
    }
    if (std::optional<Selection> selection = ParseSelection(text)) {
        if (IsValidSelection(*selection, gazetteer, special)) return found(*selection);
        resolution.error = "no place at selection " + SelectionText(*selection) +
                           " (see \"veruda places\" for the R,A,P of every place)";
        return resolution;
    }
    resolution.error = "unknown place \"" + std::string(text) +
                       "\" (give a name as \"veruda places\" lists it, \"Name, Area\" or R,A,P)";
    for (const PlaceEntry& suggestion : SuggestPlaces(text, gazetteer, special)) {
        resolution.suggestions.push_back(CandidateLine(suggestion));
    }
    if (!resolution.suggestions.empty()) {
        resolution.error.append("; did you mean:");
        for (const std::string& line : resolution.suggestions)
            resolution.error.append("\n  ").append(line);
    }
    return resolution;
}

}  // namespace veruda::places
