/*
 * Picks the terms that moved a day's score most against its season and puts each into words.
 * DayReasons sums the deviations by group, ranks them by size, cuts the list to two or three and
 * only then asks ReasonText for the wording. ReasonText picks a text builder by the group's code,
 * and the sign of the effect picks the phrase. The phase text also needs NearestNewOrFull, which
 * searches the Moon's elongation through the nutation cache passed in.
 */
#include "forecast/day_reasons.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "forecast/day_forecast.h"
#include "forecast/forecast_report.h"
#include "forecast/moon_transits.h"
#include "platform/civil_calendar.h"
#include "platform/clock_text.h"

namespace veruda::forecast {

namespace {

using activity::CurveTerm;

// The Moon gains about this much elongation on the Sun in a day.
constexpr double kSynodicDegreesPerDay = 360.0 / 29.530589;

// Brings an angle into the range above -180 up to and including 180: 350 becomes -10 and -190
// becomes 170. Both corrections are needed because fmod keeps the sign of its first argument.
double Wrapped(double degrees) {
    double d = std::fmod(degrees, 360.0);
    if (d > 180.0) d -= 360.0;
    if (d <= -180.0) d += 360.0;
    return d;
}

struct TermGroup {
    const char* code;
    CurveTerm first;
    CurveTerm second;  // the same as first for a group of one
};

// The codes must match those tested in ReasonText, where "sun" is the one left for the last
// return. The order here settles ties in the ranking.
constexpr TermGroup kGroups[] = {
    {"phase", CurveTerm::kPhase, CurveTerm::kPhase},
    {"dayLength", CurveTerm::kDayLength, CurveTerm::kDayLength},
    {"moonrise", CurveTerm::kMoonrise, CurveTerm::kMoonrise},
    {"moonset", CurveTerm::kMoonset, CurveTerm::kMoonset},
    {"moonOverhead", CurveTerm::kOverhead, CurveTerm::kOverhead},
    {"moonUnderfoot", CurveTerm::kUnderfoot, CurveTerm::kUnderfoot},
    {"sun", CurveTerm::kSunrise, CurveTerm::kSunset},
    {"tide", CurveTerm::kTideFlow, CurveTerm::kTideFlow},
};

// A group of one names the same term twice, so the comparison keeps it from being counted double.
// For the sun, +1.5 at sunrise and -0.5 at sunset make 1.0.
double GroupEffect(const SeasonRating& r, const TermGroup& g) {
    const double a = r.deviation[static_cast<std::size_t>(g.first)];
    return g.first == g.second ? a : a + r.deviation[static_cast<std::size_t>(g.second)];
}

// Day number of the instant on the local clock. Rounding down, not towards zero, keeps instants
// before 1970 from slipping into the next second.
std::int64_t CivilDayOf(const platform::LocalTimeConversion& clock, platform::Instant t) {
    const platform::LocalDateTime local = clock.ToLocal(static_cast<std::int64_t>(std::floor(t)));
    return platform::DaysFromCivil(local.year, local.month, local.day);
}

std::string PhaseText(const DayForecast& d, const platform::LocalTimeConversion& clock,
                      astro::NutationCache& nutation, double effect) {
    const std::int64_t noon = (d.dayStart + d.dayEnd) / 2;
    PrincipalPhase p = NearestNewOrFull(nutation, noon);
    // A new or full Moon of the civil day is the one the day's phase line names, at its minute.
    if (d.principal &&
        (d.principal->phase == MoonPhase::kNew || d.principal->phase == MoonPhase::kFull))
        p = {d.principal->phase == MoonPhase::kFull, d.principal->instant};
    const std::string kind = p.full ? "full Moon" : "new Moon";
    // Counts calendar days, not spans of 24 hours: a new Moon ten minutes after the coming
    // midnight is already "tomorrow".
    const auto days = static_cast<int>(
        CivilDayOf(clock, p.time) - platform::DaysFromCivil(d.date.year, d.date.month, d.date.day));
    // A low phase term within two days of new or full falls through to the plain wording below, as
    // does a helpful one at any distance.
    if (effect < 0.0 && std::abs(days) >= 3)
        return std::string(PhaseName(d.phase)) + " Moon, " + std::to_string(std::abs(days)) +
               " days from " + (p.full ? "full" : "new") + ": the phase adds little";
    if (days == 0) return kind + " today at " + platform::ClockMinute(clock, p.time);
    if (days == 1) return kind + " tomorrow";
    if (days == -1) return kind + " yesterday";
    return days > 0 ? kind + " in " + std::to_string(days) + " days"
                    : kind + " " + std::to_string(-days) + " days ago";
}

// "12 min after sunset: a minor period at dusk" when t lies within an hour of sunrise or
// sunset, else nothing.
std::string AtDawnOrDusk(const DayForecast& d, platform::Instant t, const std::string& period) {
    struct Edge {
        const OptionalInstant& when;
        const char* name;
        const char* part;
    };
    // Sunrise is tried first, so it gives the wording if both edges lie within the hour.
    const Edge edges[] = {{d.sunrise, "sunrise", "dawn"}, {d.sunset, "sunset", "dusk"}};
    for (const Edge& e : edges) {
        if (!e.when) continue;
        // The minutes between the two times as the report shows them.
        const long minutes =
            static_cast<long>(platform::NearestMinute(t) - platform::NearestMinute(*e.when)) / 60;
        // Exactly 60 minutes still counts as near. Sunset at 18:00 and an event at 18:12 give "12
        // min after sunset".
        if (std::abs(minutes) > 60) continue;
        const std::string when = minutes == 0 ? std::string("at ") + e.name
                                              : std::to_string(std::abs(minutes)) + " min " +
                                                    (minutes > 0 ? "after " : "before ") + e.name;
        return when + ": a " + period + " period at " + e.part;
    }
    return "";
}

std::string EventText(const DayForecast& d, const platform::LocalTimeConversion& clock,
                      const std::string& name, const OptionalInstant& t, const std::string& period,
                      double effect) {
    if (!t) return "no " + name + " today: one " + period + " period less";
    // The dawn or dusk wording praises the period, so it is kept for effects that do not lower the
    // score.
    if (effect >= 0.0) {
        const std::string edge = AtDawnOrDusk(d, *t, period);
        if (!edge.empty()) return name + " " + edge;
    }
    const std::string at = name + " " + platform::ClockMinute(clock, *t);
    if (effect >= 0.0) return at + ": a " + period + " period";
    // From here on the effect is negative, and the text looks for a cause. Within 5400 seconds (90
    // minutes) of either midnight, part of the period falls outside the day: a moonrise at 00:40
    // is 2400 seconds in. Otherwise the Moon's distance is named.
    if (*t - d.dayStart < 5400) return at + ": its " + period + " period runs into the day before";
    if (d.dayEnd - *t < 5400) return at + ": its " + period + " period runs into the next day";
    return at + ": a weaker " + period + " period, the Moon far";
}

std::string TransitText(const DayForecast& d, const platform::LocalTimeConversion& clock,
                        const char* name, const std::vector<platform::Instant>& times,
                        double effect) {
    if (times.empty()) return std::string("no ") + name + " today: one major period less";
    // Only the first transit is described, even if the list holds more.
    return EventText(d, clock, name, times.front(), "major", effect);
}

std::string DayLengthText(const DayForecast& d, double effect) {
    // Without a day length the buffer stays empty and the sentence ends after the comparison; 845
    // minutes add ", 14:05 of daylight".
    const std::optional<int> minutes = d.DayLengthMinutes();
    char length[32] = "";
    if (minutes)
        std::snprintf(length, sizeof length, ", %d:%02d of daylight", *minutes / 60, *minutes % 60);
    return std::string(effect >= 0.0 ? "a longer day" : "a shorter day") + length;
}

std::string TideText(const DayForecast& d, double effect) {
    return std::string(effect >= 0.0 ? "stronger" : "weaker") + " tide, range " +
           Fixed(d.tideRangeFeet, 1) + " ft";
}

std::string ReasonText(const DayForecast& d, const platform::LocalTimeConversion& clock,
                       astro::NutationCache& nutation, std::string_view code, double effect) {
    if (code == "phase") return PhaseText(d, clock, nutation, effect);
    if (code == "dayLength") return DayLengthText(d, effect);
    if (code == "moonrise") return EventText(d, clock, "moonrise", d.moonrise, "minor", effect);
    if (code == "moonset") return EventText(d, clock, "moonset", d.moonset, "minor", effect);
    if (code == "moonOverhead")
        return TransitText(d, clock, "Moon overhead", d.moonOverhead, effect);
    if (code == "moonUnderfoot")
        return TransitText(d, clock, "Moon underfoot", d.moonUnderfoot, effect);
    if (code == "tide") return TideText(d, effect);
    return effect >= 0.0 ? "sunrise and sunset peaks in full"
                         : "a sunrise or sunset peak cut short";
}

}  // namespace

PrincipalPhase NearestNewOrFull(astro::NutationCache& nutation, platform::Instant near) {
    const double e = MoonElongation(nutation, DayNumberOfInstant(near));
    // The closer target wins: at an elongation of 100 degrees full is 80 away and new 100, so full
    // is taken. At exactly 90 or 270 the strict test leaves it at new. The choice is made once, so
    // the steps below cannot switch targets.
    const bool full = std::abs(Wrapped(e - 180.0)) < std::abs(Wrapped(e));
    const double target = full ? 180.0 : 0.0;
    double t = near;
    // A few steps of the mean rate bring the estimate within seconds: the true rate differs
    // from it by a fifth at most.
    for (int step = 0; step < 6; ++step) {
        const double off = Wrapped(MoonElongation(nutation, DayNumberOfInstant(t)) - target);
        // A positive offset means the target has passed, so t moves back; 90 degrees short of it
        // moves t about 7.4 days ahead.
        t -= off / kSynodicDegreesPerDay * 86400.0;
    }
    return {full, t};
}

std::vector<Reason> DayReasons(const DayForecast& d, const platform::LocalTimeConversion& clock,
                               astro::NutationCache& nutation) {
    std::vector<Reason> all;
    for (const TermGroup& g : kGroups) {
        // Without a tide in the rating there is no tide effect to explain.
        if (g.first == CurveTerm::kTideFlow && !d.rating.withTide) continue;
        all.push_back({g.code, "", GroupEffect(d.rating, g)});
    }
    // Sorting by absolute size lets a strong drag outrank a weak lift; equal sizes keep the order
    // of kGroups.
    std::stable_sort(all.begin(), all.end(), [](const Reason& a, const Reason& b) {
        return std::abs(a.effect) > std::abs(b.effect);
    });
    std::size_t keep = std::min<std::size_t>(2, all.size());
    // With effects 4.0, -3.0 and 1.6 the third stays, as 1.6 reaches half of 3.0; at 1.4 it would
    // go. If the second is zero, the third is zero as well and stays.
    if (all.size() > 2 && std::abs(all[2].effect) >= 0.5 * std::abs(all[1].effect)) keep = 3;
    all.resize(keep);
    // Texts are made after the cut, so the phase search runs only if that reason was kept.
    for (Reason& r : all) r.text = ReasonText(d, clock, nutation, r.code, r.effect);
    return all;
}

}  // namespace veruda::forecast
