// The place resolver on any text, with a few special places made from the input too: it
// never fails, a place it finds is one that can be chosen and is found again by its indices,
// and a refusal always says why.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "places/gazetteer.h"
#include "places/place_resolver.h"
#include "places/selection.h"
#include "places/special_places.h"

namespace {

using namespace veruda::places;

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The text first (up to a backslash and one more byte, or the end), then the places.
    FuzzedDataProvider input(data, size);
    const std::string text = input.ConsumeRandomLengthString(256);
    SpecialPlaces special;
    const int count = input.ConsumeIntegralInRange(0, 3);
    for (int i = 0; i < count; ++i) {
        PlaceRecord record;
        record.name = input.ConsumeRandomLengthString(MaxPlaceRecordName);
        record.latitude = input.ConsumeIntegralInRange<std::int16_t>(3000, 3500);
        record.longitude = input.ConsumeIntegralInRange<std::int16_t>(8430, 8830);
        record.timeZone = input.ConsumeIntegralInRange<std::int16_t>(5, 10);
        special.Add(record);
    }
    const Gazetteer& gazetteer = BuiltinGazetteer();
    const PlaceResolution found = ResolvePlace(text, gazetteer, special);
    switch (found.kind) {
        case PlaceResolution::Kind::kFound: {
            Check(found.ok);
            Check(IsValidSelection(found.selection, gazetteer, special));
            const std::string indices = SelectionText(found.selection);
            Check(ParseSelection(indices) == found.selection);
            const PlaceResolution again = ResolvePlace(indices, gazetteer, special);
            Check(again.ok && again.selection == found.selection);
            break;
        }
        case PlaceResolution::Kind::kAmbiguous:
            Check(!found.ok && found.candidates.size() >= 2 && !found.error.empty());
            break;
        case PlaceResolution::Kind::kUnknown:
            Check(!found.ok && found.suggestions.size() <= MaxSuggestions && !found.error.empty());
            break;
    }
    return 0;
}
