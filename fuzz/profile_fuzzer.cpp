// The profile reader on any bytes: it never fails, every value it keeps is valid, and what
// it makes of a file is written and read back to the same state.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "places/selection.h"
#include "shell/profile.h"

namespace {

using namespace veruda;

void Check(bool condition) {
    if (!condition) std::abort();
}

bool SamePlaces(const places::SpecialPlaces& a, const places::SpecialPlaces& b) {
    if (a.Count() != b.Count()) return false;
    for (int i = 0; i < a.Count(); ++i) {
        const places::PlaceRecord &x = *a.At(i), &y = *b.At(i);
        if (x.name != y.name || x.latitude != y.latitude || x.longitude != y.longitude ||
            x.timeZone != y.timeZone)
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    places::Locations first;
    print::PrinterChoice firstPrinter;
    shell::ReadProfileText(text, first, firstPrinter);

    Check(places::IsValidSelection(first.selection, *first.gazetteer, first.specialPlaces));
    Check(firstPrinter.printerIndex >= 0 && firstPrinter.printerIndex < 124);
    Check(shell::IsAcceptedPortName(firstPrinter.portName));
    for (const places::PlaceRecord& p : first.specialPlaces.InUse()) {
        Check(places::InStateBox(p.latitude, p.longitude));
        Check(p.timeZone >= 5 && p.timeZone <= 10);
        Check(p.name.size() <= places::MaxPlaceRecordName);
    }

    const std::string written = shell::ProfileText(first, firstPrinter);
    places::Locations second;
    print::PrinterChoice secondPrinter;
    shell::ReadProfileText(written, second, secondPrinter);
    Check(second.selection == first.selection);
    Check(secondPrinter.printerIndex == firstPrinter.printerIndex);
    Check(secondPrinter.portName == firstPrinter.portName);
    Check(SamePlaces(first.specialPlaces, second.specialPlaces));
    Check(shell::ProfileText(second, secondPrinter) == written);
    return 0;
}
