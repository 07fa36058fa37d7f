#pragma once
// A forecast place from the gazetteer by name, and the Central zone with the United States
// daylight rule (the gazetteer's zone).
#include <gtest/gtest.h>

#include <string>

#include "forecast/day_forecast.h"
#include "places/current_place.h"
#include "places/place_report.h"

namespace veruda::forecast::testing {

inline places::Place PlaceNamed(const std::string& name) {
    places::Locations locations;
    const places::PlaceResolution p =
        places::ResolvePlace(name, *locations.gazetteer, locations.specialPlaces);
    EXPECT_TRUE(p.ok) << name << ": " << p.error;
    locations.selection = p.selection;
    EXPECT_TRUE(locations.LoadCurrentPlace());
    return places::PlaceOf(locations);
}

inline const platform::UsRuleLocalTime& Central() {
    static const platform::UsRuleLocalTime central(6, true);
    return central;
}

inline DayForecast ForecastOf(const places::Place& place, const platform::CivilDate& date) {
    astro::AstroCaches caches;
    ForecastResult r = ComputeDayForecast(place, date, Central(), caches);
    EXPECT_TRUE(r.ok) << r.error;
    return r.ok ? r.days.front() : DayForecast{};
}

}  // namespace veruda::forecast::testing
