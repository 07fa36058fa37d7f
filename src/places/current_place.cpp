#include "places/current_place.h"

namespace veruda::places {

bool LoadCurrentPlace(Selection selection, const Gazetteer& gazetteer, const SpecialPlaces& special,
                      CurrentPlace& place) {
    if (!IsValidSelection(selection, gazetteer, special)) return false;
    PlaceList list = ListOf(selection.region, selection.area, gazetteer, special);
    place.selection = selection;
    switch (list.kind) {
        case PlaceList::Kind::kStations: {
            const CoastalStation& station = list.group->stations[selection.place];
            place.areaName = list.group->name;
            place.timeZone = list.group->timeZone;
            place.placeName = station.name;
            place.latitude = station.latitude;
            place.longitude = station.longitude;
            place.timeDifference = station.timeDifference;
            place.heightRatio = station.heightRatio;
            place.tideConstants = list.group->tideConstants;
            break;
        }
        case PlaceList::Kind::kSpecialPlaces: {
            const PlaceRecord& record = *special.At(selection.place);
            place.areaName = SpecialPlacesAreaName;
            place.placeName = record.name;
            place.latitude = record.latitude;
            place.longitude = record.longitude;
            place.timeZone = record.timeZone;
            break;
        }
        case PlaceList::Kind::kAreaPlaces: {
            const GazetteerPlace& entry = list.area->places[selection.place];
            place.areaName = list.area->name;
            place.timeZone = list.area->timeZone;
            place.placeName = entry.name;
            place.latitude = entry.latitude;
            place.longitude = entry.longitude;
            break;
        }
        case PlaceList::Kind::kNone:
            return false;
    }
    return true;
}

std::string StripLeadingDot(std::string_view name) {
    if (name.empty() || name.front() != '.') return std::string(name);
    name.remove_prefix(1);  // the dot, turned into a blank that the trim removes
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!name.empty() && blank(name.front())) name.remove_prefix(1);
    while (!name.empty() && blank(name.back())) name.remove_suffix(1);
    return std::string(name);
}

Place PlaceOf(const Locations& locations) {
    const CurrentPlace& c = locations.currentPlace;
    Place place;
    const bool station = IsTideStation(c.selection, *locations.gazetteer);
    place.kind = station                               ? Place::Kind::kTideStation
                 : c.areaName == SpecialPlacesAreaName ? Place::Kind::kSpecial
                                                       : Place::Kind::kGazetteer;
    place.name = StripLeadingDot(c.placeName);
    place.area = c.areaName;
    place.selection = c.selection;
    place.coordinates = {c.latitude, c.longitude, c.timeZone};
    if (station) {
        place.station = c.tideConstants;
        place.timeDifference = c.timeDifference;
        place.heightRatio = c.heightRatio;
    }
    return place;
}

}  // namespace veruda::places
