#pragma once
// The current place: the resolved Selection that the status screen, the astronomy engine,
// the tide predictor and the chart read. Locations is the state object the shell owns: the
// stored Selection, the CurrentPlace resolved from it and the user's special places.
#include <cstdint>
#include <string>
#include <string_view>

#include "places/gazetteer.h"
#include "places/place.h"
#include "places/selection.h"
#include "places/special_places.h"

namespace veruda::places {

inline constexpr std::string_view SpecialPlacesAreaName = "'Special' Places";

struct CurrentPlace {
    Selection selection;
    std::string areaName;  // the area's or coastal group's name, or "'Special' Places"
    std::string placeName;
    std::int16_t latitude = 0;
    std::int16_t longitude = 0;
    std::int16_t timeZone = 0;
    // Written only when a tide station is loaded; other places leave the last station's
    // values, so read them only when IsTideStation(selection) holds.
    const tides::TideStation* tideConstants = nullptr;
    std::int16_t timeDifference = 0;
    std::int16_t heightRatio = 0;
};

// Resolves selection into place. A selection that names no entry leaves place unchanged and
// gives false.
bool LoadCurrentPlace(Selection selection, const Gazetteer& gazetteer, const SpecialPlaces& special,
                      CurrentPlace& place);

// The name for display: a name beginning with "." has that dot turned into a blank and is
// trimmed of surrounding white space; any other name is returned unchanged. The stored name
// is left as it is, so the shown text does not shrink from one redraw to the next.
std::string StripLeadingDot(std::string_view name);

struct Locations {
    const Gazetteer* gazetteer = &BuiltinGazetteer();
    Selection selection;
    CurrentPlace currentPlace;
    SpecialPlaces specialPlaces;

    // Resolves the stored selection into currentPlace; false (nothing changed) when it names
    // no entry.
    bool LoadCurrentPlace() {
        return places::LoadCurrentPlace(selection, *gazetteer, specialPlaces, currentPlace);
    }
};

// The current place as a request's Place (the tide only at a tide station).
Place PlaceOf(const Locations& locations);

}  // namespace veruda::places
