#include "places/selection.h"

#include "places/special_places.h"

namespace veruda::places {

int PlaceList::Length() const {
    switch (kind) {
        case Kind::kAreaPlaces:
            return area->placeCount;
        case Kind::kStations:
            return group->stationCount;
        case Kind::kSpecialPlaces:
            return special->Count();
        case Kind::kNone:
            break;
    }
    return 0;
}

std::string_view PlaceList::Name(int index) const {
    if (index < 0 || index >= Length()) return {};
    switch (kind) {
        case Kind::kAreaPlaces:
            return area->places[index].name;
        case Kind::kStations:
            return group->stations[index].name;
        case Kind::kSpecialPlaces:
            return special->At(index)->name;
        case Kind::kNone:
            break;
    }
    return {};
}

std::string PlaceList::EntryText(int index) const {
    return places::EntryText(kind, Name(index));
}

bool IsChoosableEntry(std::string_view text) {
    return text.empty() || (text[0] != '#' && text[0] != '-');
}

std::string EntryText(PlaceList::Kind kind, std::string_view name) {
    if (kind == PlaceList::Kind::kSpecialPlaces && !IsChoosableEntry(name))
        return std::string(1, ' ').append(name);  // not " " + ...: GCC 12 -Wrestrict at -O3
    return std::string(name);
}

PlaceList ListOf(int region, int area, const Gazetteer& gazetteer, const SpecialPlaces& special) {
    PlaceList list;
    if (const RegionRecord* record = gazetteer.Region(region)) {
        if (area >= 0 && area < record->areaCount) {
            list.kind = PlaceList::Kind::kAreaPlaces;
            list.area = &record->areas[area];
        } else if (area == record->areaCount) {
            list.kind = PlaceList::Kind::kSpecialPlaces;
            list.special = &special;
        }
    } else if (region == gazetteer.RegionCount() && gazetteer.CoastalGroupCount() > 0) {
        if (const CoastalGroup* group = gazetteer.Coastal(area)) {
            list.kind = PlaceList::Kind::kStations;
            list.group = group;
        } else if (area == gazetteer.CoastalGroupCount()) {
            list.kind = PlaceList::Kind::kSpecialPlaces;
            list.special = &special;
        }
    }
    return list;
}

bool IsTideStation(Selection selection, const Gazetteer& gazetteer) {
    return selection.region == gazetteer.RegionCount() &&
           selection.area != gazetteer.CoastalGroupCount();
}

bool IsValidSelection(Selection selection, const Gazetteer& gazetteer,
                      const SpecialPlaces& special) {
    PlaceList list = ListOf(selection.region, selection.area, gazetteer, special);
    return list.kind != PlaceList::Kind::kNone && selection.place >= 0 &&
           selection.place < list.Length();
}

Selection ValidateSelection(Selection stored, const Gazetteer& gazetteer,
                            const SpecialPlaces& special) {
    if (gazetteer.RegionCount() == 0) return {};
    int region = stored.region;
    int area = stored.area;
    int place = stored.place;
    const int coastal = gazetteer.RegionCount();

    if (area < 0) area = 0;
    if (region < 0 || region > coastal) region = 0;
    if (region == coastal) {
        if (gazetteer.CoastalGroupCount() == 0) {
            region = 0;  // its area index is then checked against region 0 below
        } else if (area > gazetteer.CoastalGroupCount()) {
            area = 0;
        }
    }
    if (region < coastal && area > gazetteer.Region(region)->areaCount) area = 0;

    PlaceList list = ListOf(region, area, gazetteer, special);
    if (place < 0 || place >= list.Length()) place = 0;
    if (list.Length() == 0) {
        area = 0;
        place = 0;
        list = ListOf(region, area, gazetteer, special);
    }

    // Disabled entries and separators cannot be chosen: step over them, giving up after the
    // third wrap to the top of the list.
    const int length = list.Length();
    int wraps = 0;
    while (length > 0 && !IsChoosableEntry(list.EntryText(place))) {
        if (++place == length) {
            place = 0;
            if (++wraps == 3) {
                area = 0;
                place = 0;
                break;
            }
        }
    }
    return {static_cast<std::int16_t>(region), static_cast<std::int16_t>(area),
            static_cast<std::int16_t>(place)};
}

}  // namespace veruda::places
