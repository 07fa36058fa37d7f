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

// How the list is written: text is the tab-separated table below (positions as DDMM, north and
// west positive, and the zone in hours west, as the program keeps them); CSV and JSON have the
// vocabulary of every other report: region, area, place (the indices), regionName, areaName,
// name, latitude and longitude in decimal degrees (north and east positive) and timeZone by
// its tz name; JSON as {"places":[{...}]}.
enum class PlacesFormat { kText, kCsv, kJson };

// One header line, then one line per entry of AllPlaceEntries: the gazetteer's places, the
// special places under region 0 (after its areas, as the picker shows them) and the tide
// stations under region RegionCount(), "Coastal Area".
std::string PlacesReport(const Gazetteer& gazetteer, const SpecialPlaces& special,
                         PlacesFormat format = PlacesFormat::kText);

struct ReportResult {
    bool ok = false;
    std::string text;   // for standard output
    std::string error;  // for standard error when !ok
    std::string note;   // for standard error also when ok
};

// The places whose names match key down to sounding alike (RankPlaces), best first, with
// the header and the columns of PlacesReport; at most MaxHits, and a note when there are
// more. No match is an error with the search screen's message.
ReportResult SearchReport(std::string_view key, const Gazetteer& gazetteer,
                          PlacesFormat format = PlacesFormat::kText);

}  // namespace veruda::places
