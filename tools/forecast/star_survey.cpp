// The stars by season measured: for a year (2027 unless given) at five places across the
// state, each month's days of 1 to 4 stars; and for Prattville, each new and full Moon of the
// year with the day of the phase and whether it or a neighbour is the best-ranked day of the
// seven days around it.
//
//   build/src/forecast/veruda_star_survey [YEAR]
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "forecast/day_forecast.h"
#include "forecast/day_reasons.h"
#include "forecast/season_rating.h"
#include "places/current_place.h"
#include "places/place_report.h"
#include "platform/civil_calendar.h"
#include "platform/clock_text.h"

using namespace veruda;

namespace {

// North to south: the Tennessee valley, the hills, the Black Belt, the Wiregrass, the coast.
const char* const kPlaces[] = {"Florence", "Gadsden", "Prattville", "Eufaula",
                               "Mobile, Mobile River"};

// Resolves the name, stores the selection in a Locations of its own and loads the place from
// there, so nothing carries over from one call to the next. The selection must be set before
// LoadCurrentPlace. On failure out is left as it was.
bool PlaceNamed(const char* name, places::Place& out) {
    places::Locations locations;
    const places::PlaceResolution found =
        places::ResolvePlace(name, *locations.gazetteer, locations.specialPlaces);
    if (!found.ok) return false;
    locations.selection = found.selection;
    if (!locations.LoadCurrentPlace()) return false;
    out = places::PlaceOf(locations);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // atoi gives 0 for text that is no number, and the range check below then refuses it.
    const int year = argc > 1 ? std::atoi(argv[1]) : 2027;
    if (year < 1901 || year > 2099) {
        std::fprintf(stderr, "a year of 1901 to 2099, please\n");
        return 2;
    }
    const platform::UsRuleLocalTime central(6, true);
    // 99 is more than the days of any month and 0 is the least possible share, so the first month
    // measured replaces the 99 and no month can fall below the 0.
    int worst4 = 99, worstMonth1 = 0;
    for (const char* name : kPlaces) {
        places::Place place;
        if (!PlaceNamed(name, place)) {
            std::fprintf(stderr, "no place %s\n", name);
            return 1;
        }
        astro::AstroCaches caches;
        // The scores belong to one place, so each place gets a new object.
        forecast::DayScores scores(place, central, caches);
        std::printf("%s %d: days of 1/2/3/4 stars by month\n", name, year);
        for (int month = 0; month < 12; ++month) {
            // Indexed by the star count itself, 1 to 4; element 0 stays unused.
            int count[5] = {};
            const int days = platform::DaysInMonth(year, month);
            for (int day = 1; day <= days; ++day)
                ++count[forecast::RateInSeason(scores, {year, month, day})->stars];
            std::printf("  %02d  %2d %2d %2d %2d\n", month + 1, count[1], count[2], count[3],
                        count[4]);
            worst4 = std::min(worst4, count[4]);
            // Whole percent, rounded down: 7 days of 30 give 700 / 30 = 23.
            worstMonth1 = std::max(worstMonth1, 100 * count[1] / days);
        }
    }
    std::printf("fewest days of 4 stars in a month: %d; most days of 1 star: %d %%\n", worst4,
                worstMonth1);

    places::Place place;
    if (!PlaceNamed("Prattville", place)) return 1;
    astro::AstroCaches caches;
    forecast::DayScores scores(place, central, caches);
    int phases = 0, topped = 0;
    std::int64_t t = platform::LocalToUtc(central, year, 0, 1);
    const std::int64_t end = platform::LocalToUtc(central, year + 1, 0, 1);
    std::printf("Prattville %d: new and full Moons, the best-ranked day of the 7 around each\n",
                year);
    for (;;) {
        const forecast::PrincipalPhase p = forecast::NearestNewOrFull(caches.nutation, t);
        // The nearest phase can lie before t. Principal phases of this kind are about 14.8 days
        // apart, so daily steps reach the point, some 7.4 days after the last one, where the next
        // becomes the nearer.
        if (p.time < t) {  // the one just before: step on
            t += 86400;
            continue;
        }
        // The year is half open: a phase at the very start of the next year is not counted.
        if (p.time >= end) break;
        // The day of the phase is the local calendar day, which near midnight differs from the UTC
        // day.
        const platform::LocalDateTime local = central.ToLocal(p.time);
        const platform::CivilDate day{local.year, local.month, local.day};
        platform::CivilDate top = day;
        double best = -1.0;
        // AddDays carries the window over month and year ends: a phase on 1 January looks at 29
        // December to 4 January. The strict comparison leaves a tie with the earlier day.
        for (int n = -3; n <= 3; ++n) {
            const platform::CivilDate d = platform::AddDays(day, n);
            const forecast::ScoredDay* s = scores.Of(d);
            if (s && s->score > best) best = s->score, top = d;
        }
        // Day numbers make the difference right across a month end: 2 February against 31 January
        // gives +2, which counts as outweighed.
        const long apart = static_cast<long>(platform::DaysFromCivil(top.year, top.month, top.day) -
                                             platform::DaysFromCivil(day.year, day.month, day.day));
        const bool near = apart >= -1 && apart <= 1;
        ++phases;
        topped += near ? 1 : 0;
        const forecast::SeasonRating r = *forecast::RateInSeason(scores, day);
        std::printf("  %s %04d-%02d-%02d  rank %2d/%d, %d stars; best of the 7: %+ld day%s\n",
                    p.full ? "full" : "new ", day.year, day.month + 1, day.day, r.rank,
                    r.windowDays, r.stars, apart, near ? "" : "  <- outweighed");
        // Starts the next search beyond this phase so that it is not counted twice. Five days is
        // well short of the gap to the next one, so none is skipped.
        t = p.time + 5 * 86400;
    }
    std::printf("the phase day or a neighbour is the best of its 7 days: %d of %d (%d %%)\n",
                topped, phases, phases ? 100 * topped / phases : 0);
    return 0;
}
