#pragma once
// The pages: the picker, a place's day, week and month, and a station's tides. Every text
// from a request or a place's name is escaped on its way in.
#include "platform/http_message.h"
#include "platform/instant.h"
#include "serve/exchange.h"

namespace veruda::serve {

// The picker: a plain form, and with ?search= the places the name search finds.
platform::HttpResponse HomePage(const Call& call);
platform::HttpResponse DayPage(const Call& call, const WebPlace& place,
                               const platform::CivilDate& date);
// The week (Sunday to Saturday) that holds date.
platform::HttpResponse WeekPage(const Call& call, const WebPlace& place,
                                const platform::CivilDate& date);
// The month of date.
platform::HttpResponse MonthPage(const Call& call, const WebPlace& place,
                                 const platform::CivilDate& date);
platform::HttpResponse TidePage(const Call& call, const WebPlace& place,
                                const platform::CivilDate& date, int days);

// The curve as an inline SVG drawing over [start, end], with the clock's hours marked; bands
// are shaded spans (class "major" or "minor"). Values outside [low, high] are clipped.
struct Band {
    platform::Instant start = 0, end = 0;
    const char* kind = "major";
};
std::string CurveSvg(const std::vector<CurvePoint>& points, std::int64_t start, std::int64_t end,
                     double low, double high, const platform::LocalTimeConversion& clock,
                     const char* curveClass, const std::string& title,
                     const std::vector<Band>& bands = {});

}  // namespace veruda::serve
