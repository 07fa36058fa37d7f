#pragma once
// Why a day rates as it does: the two or three terms of the model that lift or lower its score
// most against its season (the 31 days around it), each as a code and in plain words.
//
//   for (const Reason& r : DayReasons(day, caches.nutation)) ...  // "phase", "new Moon today"
#include <string>
#include <vector>

#include "astro/astro_caches.h"
#include "platform/instant.h"
#include "platform/local_time.h"

namespace veruda::forecast {

struct DayForecast;

struct Reason {
    std::string code;     // phase, dayLength, moonrise, moonset, moonOverhead, moonUnderfoot,
                          // sun or tide
    std::string text;     // UTF-8
    double effect = 0.0;  // the term's lift (positive) or drag on the score, on the Best scale
};

// The strongest reasons of a rated day, strongest first: two, and a third when it moves the
// score at least half as much as the second.
std::vector<Reason> DayReasons(const DayForecast& day, const platform::LocalTimeConversion& clock,
                               astro::NutationCache& nutation);

// The nearest new or full Moon to an instant, found to a few seconds.
struct PrincipalPhase {
    bool full = false;
    platform::Instant time = 0;
};
PrincipalPhase NearestNewOrFull(astro::NutationCache& nutation, platform::Instant near);

}  // namespace veruda::forecast
