#pragma once
// Which places a typed name means, best first, for the resolver's suggestions and
// `places --search`: the name itself, then names holding every typed word, then names with
// a word beginning with each typed word ("Alex City" for Alexander City), then names
// containing each typed word, then names that sound alike (the name search's code), then
// names a few letters away. Within a tier the closer spelling comes first (in the word
// tiers, the closer length), then the listing order. Words are runs of letters and digits, compared
// ignoring letter case, and matched against the place's name, not its area (the areas are
// alphabetical ranges of a county).
#include <cstddef>
#include <string_view>
#include <vector>

#include "places/gazetteer.h"
#include "places/place_resolver.h"
#include "places/special_places.h"

namespace veruda::places {

enum class MatchTier { kExact, kWords, kWordPrefixes, kContained, kSoundAlike, kSpelling };

struct RankedPlace {
    MatchTier tier;
    std::size_t distance;  // how far the spelling is from the name (see above)
    PlaceEntry entry;
};

// Every entry that matches text in tier worst or better, best first.
std::vector<RankedPlace> RankPlaces(std::string_view text, const Gazetteer& gazetteer,
                                    const SpecialPlaces& special, MatchTier worst);

}  // namespace veruda::places
