#pragma once
// The text of "veruda places" and "veruda places --search NAME" (the --place argument of
// every command is read by ResolvePlace, place_resolver.h).
#include <string>
#include <string_view>

#include "places/gazetteer.h"
#include "places/place_resolver.h"
#include "places/selection.h"
#include "places/special_places.h"

namespace veruda::places {

inline constexpr std::string_view PlacesReportHeader =
    "region\tarea\tplace\tregion_name\tarea_name\tplace_name\tlatitude\tlongitude\ttime_zone";

// One header line, then one tab-separated line per gazetteer place and per tide station
// (under region RegionCount(), "Coastal Area"), in discovery order.
std::string PlacesReport(const Gazetteer& gazetteer);

struct ReportResult {
    bool ok = false;
    std::string text;   // for standard output
    std::string error;  // for standard error when !ok
};

// The name search's hits, one "R,A,P<TAB>name, area" line each, and a last line "More!"
// when earlier hits were cut off. No hits is an error with the search screen's message.
ReportResult SearchReport(std::string_view key, const Gazetteer& gazetteer);

}  // namespace veruda::places
