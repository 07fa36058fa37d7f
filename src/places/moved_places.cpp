#include "places/moved_places.h"

#include <charconv>
#include <vector>

#include "places/current_place.h"

namespace veruda::places {

namespace {

std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    while (true) {
        const auto tab = line.find('\t');
        fields.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos) return fields;
        line.remove_prefix(tab + 1);
    }
}

bool Number(std::string_view text, int& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::optional<SavedPlace> PlaceOfSelection(Selection selection, const Gazetteer& gazetteer,
                                           const SpecialPlaces& special) {
    CurrentPlace place;
    if (!LoadCurrentPlace(selection, gazetteer, special, place)) return std::nullopt;
    return SavedPlace{place.placeName, place.latitude, place.longitude};
}

std::optional<Selection> FindSavedPlace(const SavedPlace& saved, const Gazetteer& gazetteer,
                                        const SpecialPlaces& special, int region) {
    auto same = [&](std::string_view name, int latitude, int longitude) {
        return name == saved.name && latitude == saved.latitude && longitude == saved.longitude;
    };
    const int regions = gazetteer.RegionCount();
    for (int r = 0; r < regions; ++r) {
        const auto areas = gazetteer.Region(r)->Areas();
        for (int a = 0; a < static_cast<int>(areas.size()); ++a) {
            const auto list = areas[a].Places();
            for (int p = 0; p < static_cast<int>(list.size()); ++p)
                if (same(list[p].name, list[p].latitude, list[p].longitude))
                    return Selection{static_cast<std::int16_t>(r), static_cast<std::int16_t>(a),
                                     static_cast<std::int16_t>(p)};
        }
    }
    const auto groups = gazetteer.CoastalGroups();
    for (int g = 0; g < static_cast<int>(groups.size()); ++g) {
        const auto stations = groups[g].Stations();
        for (int s = 0; s < static_cast<int>(stations.size()); ++s)
            if (same(stations[s].name, stations[s].latitude, stations[s].longitude))
                return Selection{static_cast<std::int16_t>(regions), static_cast<std::int16_t>(g),
                                 static_cast<std::int16_t>(s)};
    }
    // A special place is listed under every region's special entry; the given region's it is.
    if (region < 0 || region > regions || (region == regions && groups.empty())) region = 0;
    if (regions == 0) return std::nullopt;
    const int specialEntry =
        region == regions ? gazetteer.CoastalGroupCount() : gazetteer.Region(region)->areaCount;
    const auto own = special.InUse();
    for (int i = 0; i < static_cast<int>(own.size()); ++i)
        if (same(own[i].name, own[i].latitude, own[i].longitude))
            return Selection{static_cast<std::int16_t>(region),
                             static_cast<std::int16_t>(specialEntry), static_cast<std::int16_t>(i)};
    return std::nullopt;
}

std::optional<SavedPlace> FormerPlace(Selection stored, std::string_view table) {
    const std::string letters{static_cast<char>('A' + stored.region), ' ',
                              static_cast<char>('A' + stored.area), ' ',
                              static_cast<char>('A' + stored.place)};
    while (!table.empty()) {
        const auto end = table.find('\n');
        const std::string_view line = table.substr(0, end);
        table.remove_prefix(end == std::string_view::npos ? table.size() : end + 1);
        if (line.empty() || line.front() == '#') continue;
        const auto fields = Fields(line);
        SavedPlace place;
        if (fields.size() < 4 || fields[0] != letters || !Number(fields[2], place.latitude) ||
            !Number(fields[3], place.longitude))
            continue;
        place.name = std::string(fields[1]);
        return place;
    }
    return std::nullopt;
}

}  // namespace veruda::places
