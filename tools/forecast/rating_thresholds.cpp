// The day-rating thresholds of forecast/day_rating.h: the rating of every day of 1994 and
// 2026 at ten places spread over the state, and the scores below which the top 10 %, the
// next 25 % and the next 40 % of them begin (4, 3 and 2 stars; the rest get 1).
//
//   build/src/forecast/veruda_rating_thresholds
//
// prints the three thresholds, rounded to 0.1, and the share of days each star count gets
// with them. The program's zone is the Central zone with the United States daylight rule.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "astro/day_events.h"
#include "forecast/day_rating.h"
#include "places/current_place.h"
#include "places/place_report.h"

using namespace veruda;

namespace {

// North to south, west to east: the Tennessee valley, the hills, the Black Belt, the
// Wiregrass and the coast.
const char* const kPlaces[] = {
    "Florence",  "Fort Payne", "Jasper", "Gadsden", "Anniston",
    "Demopolis", "Prattville", "Auburn", "Eufaula", "Mobile, Mobile River",
};

double Percentile(const std::vector<double>& sorted, double share) {
    const std::size_t at =
        static_cast<std::size_t>(std::floor(share * static_cast<double>(sorted.size())));
    return sorted[std::min(at, sorted.size() - 1)];
}

}  // namespace

int main() {
    const platform::UsRuleLocalTime central(6, true);
    const places::Gazetteer& gazetteer = places::BuiltinGazetteer();
    const places::SpecialPlaces none;
    std::vector<double> scores;
    for (const char* name : kPlaces) {
        const places::PlaceResolution found = places::ResolvePlace(name, gazetteer, none);
        places::CurrentPlace place;
        if (!found.ok || !places::LoadCurrentPlace(found.selection, gazetteer, none, place)) {
            std::fprintf(stderr, "no place %s\n", name);
            return 1;
        }
        const astro::PlaceCoordinates where{place.latitude, place.longitude, place.timeZone};
        for (int year : {1994, 2026}) {
            astro::AstroCaches caches;
            for (platform::CivilDate date{year, 0, 1}; date.year == year;
                 date = platform::AddDays(date, 1)) {
                const auto events = astro::ComputeDayEvents(where, date, central, caches);
                if (!events) return 1;
                scores.push_back(forecast::DayScore(
                    forecast::ComputeDayCurve(*events, central, year, date.month, date.day)));
            }
        }
    }
    std::sort(scores.begin(), scores.end());
    // 1 star: the lowest 25 %; 2 stars: the next 40 %; 3 stars: the next 25 %; 4: the top 10 %.
    const double t2 = std::round(Percentile(scores, 0.25) * 10.0) / 10.0;
    const double t3 = std::round(Percentile(scores, 0.65) * 10.0) / 10.0;
    const double t4 = std::round(Percentile(scores, 0.90) * 10.0) / 10.0;
    std::printf("%zu days, scores %.1f to %.1f, median %.1f\n", scores.size(), scores.front(),
                scores.back(), Percentile(scores, 0.5));
    std::printf("kStarThresholds = {%.1f, %.1f, %.1f}\n", t2, t3, t4);
    int count[5] = {};
    for (double s : scores) ++count[forecast::StarsFor(s, {t2, t3, t4})];
    for (int stars = 1; stars <= 4; ++stars)
        std::printf("%d stars: %5.1f %%\n", stars, 100.0 * count[stars] / scores.size());
    return 0;
}
