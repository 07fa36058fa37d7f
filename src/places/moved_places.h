#pragma once
// A place as the profile records it beside its letters, and the letters that named another
// place in an earlier version of the gazetteer (data/moved_places.tsv, made by
// tools/gazetteer/moved_places.py from the gazetteer's history). Together they keep a
// profile on the place the user saved when places are added to the gazetteer.
#include <optional>
#include <string>
#include <string_view>

#include "places/gazetteer.h"
#include "places/selection.h"
#include "places/special_places.h"

namespace veruda::places {

struct SavedPlace {
    std::string name;
    int latitude = 0;   // degrees x 100 + minutes
    int longitude = 0;  // west positive
    friend bool operator==(const SavedPlace&, const SavedPlace&) = default;
};

// The place the selection names; nothing when it names none.
std::optional<SavedPlace> PlaceOfSelection(Selection selection, const Gazetteer& gazetteer,
                                           const SpecialPlaces& special);

// The selection of the place with this name and position: a gazetteer place or station, else
// a special place (under the special entry of region); nothing when none has both.
std::optional<Selection> FindSavedPlace(const SavedPlace& saved, const Gazetteer& gazetteer,
                                        const SpecialPlaces& special, int region = 0);

// The place the letters named in the newest earlier gazetteer where they named another one;
// nothing when they name the same place as ever. table is the text of data/moved_places.tsv.
std::optional<SavedPlace> FormerPlace(Selection stored, std::string_view table);

// The list compiled into the program.
std::string_view BuiltinMovedPlaces();

}  // namespace veruda::places
