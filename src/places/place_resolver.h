#pragma once
// Naming a place on the command line: a name as the pick lists show it, "Name, Area" as the
// search lists print it, or the indices "R,A,P". A name that several places share is refused
// with the candidates; an unknown one gets the best matches as suggestions (place_ranking.h).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "places/gazetteer.h"
#include "places/selection.h"
#include "places/special_places.h"

namespace veruda::places {

inline constexpr std::string_view CoastalAreaName = "Coastal Area";

// One entry of the lists a place can be picked from.
struct PlaceEntry {
    Selection selection;
    std::string_view regionName;  // "Coastal Area" for a station
    std::string_view areaName;    // the area, the coastal group or "'Special' Places"
    std::string_view name;
    int latitude = 0;   // degrees x 100 + minutes, north
    int longitude = 0;  // degrees x 100 + minutes, west
    int timeZone = 0;   // hours west of Greenwich
};

// Every entry in listing order: region by region, each region's areas and then (for region
// 0 only, through which the picker reaches them first) the user's special places; then the
// coastal groups' stations.
std::vector<PlaceEntry> AllPlaceEntries(const Gazetteer& gazetteer, const SpecialPlaces& special);

// The entry a selection leads to; nothing when it names none.
std::optional<PlaceEntry> EntryAt(Selection selection, const Gazetteer& gazetteer,
                                  const SpecialPlaces& special);

// "R,A,P", as the reports print a selection.
std::string SelectionText(Selection selection);

// "R,A,P" with optional blanks around the numbers; nothing when the text is not of that form.
std::optional<Selection> ParseSelection(std::string_view text);

// "Name, Area  lat lon  R,A,P": one line of a list of candidates or suggestions.
std::string CandidateLine(const PlaceEntry& entry);

inline constexpr std::size_t MaxSuggestions = 5;

struct PlaceResolution {
    enum class Kind { kFound, kAmbiguous, kUnknown };
    Kind kind = Kind::kUnknown;
    bool ok = false;  // kFound
    Selection selection;
    std::vector<std::string> candidates;   // kAmbiguous: every place of that name
    std::vector<std::string> suggestions;  // kUnknown: the best sound-alikes, at most five
    std::string error;                     // the whole message for standard error when !ok
};

// Tries, in this order, and each time the exact text before the text ignoring letter case:
// a place name (gazetteer places, tide stations, special places); "Name, Area"; "R,A,P"
// of an existing entry. Blanks around the text are ignored.
PlaceResolution ResolvePlace(std::string_view text, const Gazetteer& gazetteer,
                             const SpecialPlaces& special);

// The best matches of text (RankPlaces, down to a near spelling), at most limit of them.
std::vector<PlaceEntry> SuggestPlaces(std::string_view text, const Gazetteer& gazetteer,
                                      const SpecialPlaces& special,
                                      std::size_t limit = MaxSuggestions);

}  // namespace veruda::places
