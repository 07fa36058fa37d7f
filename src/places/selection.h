#pragma once
// The three indices that name a place, and the list of places they lead to.
#include <cstdint>
#include <string>
#include <string_view>

#include "places/gazetteer.h"

namespace veruda::places {

class SpecialPlaces;

// Region 0..RegionCount()-1 is a region, RegionCount() is "Coastal Area". Under a region the
// area index counts its areas, under "Coastal Area" the coastal groups; the index one past
// the last is that level's "'Special' Places" entry. The place index counts the chosen list.
struct Selection {
    std::int16_t region = 0;
    std::int16_t area = 0;
    std::int16_t place = 0;
    friend bool operator==(const Selection&, const Selection&) = default;
};

// The list of places that a (region, area) pair shows in the picker.
struct PlaceList {
    enum class Kind { kNone, kAreaPlaces, kStations, kSpecialPlaces };
    Kind kind = Kind::kNone;
    const AreaRecord* area = nullptr;
    const CoastalGroup* group = nullptr;
    const SpecialPlaces* special = nullptr;

    int Length() const;
    // The entry's name as the list shows it; empty for an index outside the list.
    std::string_view Name(int index) const;
    // The entry's text in the pick list (see EntryText below).
    std::string EntryText(int index) const;
};

// A pick list entry whose text begins with "#" (disabled) or "-" (a separator) cannot be
// chosen.
bool IsChoosableEntry(std::string_view text);
// The pick list text of a name in a list of the given kind. The gazetteer's names are shown
// as they are, marks included; a special place's name is the user's own, so one that
// begins with a mark gets a blank in front, which keeps it choosable. The lists and the
// profile reader both follow this one rule.
std::string EntryText(PlaceList::Kind kind, std::string_view name);

// kNone when the pair names no list.
PlaceList ListOf(int region, int area, const Gazetteer& gazetteer, const SpecialPlaces& special);

// True for a coastal station: the "Coastal Area" region with an area other than its special
// entry. The chart plots the tide exactly when this holds.
bool IsTideStation(Selection selection, const Gazetteer& gazetteer = BuiltinGazetteer());

// True when the selection names an existing entry of its list.
bool IsValidSelection(Selection selection, const Gazetteer& gazetteer,
                      const SpecialPlaces& special);

// Repairs a selection read from the profile, value by value, so that it names an entry that
// can be chosen: out-of-range indices fall back to 0, and entries marked as disabled ("#")
// or as separators ("-") are stepped over.
Selection ValidateSelection(Selection stored, const Gazetteer& gazetteer,
                            const SpecialPlaces& special);

}  // namespace veruda::places
