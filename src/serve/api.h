#pragma once
// The JSON API under /api/v1/: the documents `--format json` writes for times, month, tide
// --extremes and places, made by the same functions. Problems come back as JSON
// with a status and a code (exchange.h).
#include "platform/http_message.h"
#include "serve/exchange.h"

namespace veruda::serve {

platform::HttpResponse TimesApi(const Call& call, const WebPlace& place,
                                const platform::CivilDate& first, int days);
platform::HttpResponse MonthApi(const Call& call, const WebPlace& place,
                                const platform::CivilDate& month);
platform::HttpResponse TideApi(const Call& call, const WebPlace& place,
                               const platform::CivilDate& first, int days);
// `places --format json`: the name search's places for ?search=, else every place.
platform::HttpResponse PlacesApi(const Call& call);

// A place without tides on date: 404 with the stations as suggestions (in the current
// edition the nearest NOAA stations, and how far the nearest is).
Problem NotAStation(const Engine& engine, const WebPlace& place, const platform::CivilDate& date);

}  // namespace veruda::serve
