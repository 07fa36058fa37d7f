#pragma once
// The web front end's router: a request in, a response out, for every address and every
// request however malformed (4xx with the reason, never a crash). It keeps no state between
// requests but a bounded memo of whole answers: a page depends only on its address and the
// day, so an answer made once is given again until the day changes.
//
//   /                              the picker (?search=NAME: the places like NAME)
//   /place/P/YYYY-MM-DD            a day; /place/P/YYYY-MM a month; .../YYYY-MM-DD/week,
//                                  .../YYYY-MM-DD/chart.png; /place/P today's day
//   /station/P/YYYY-MM-DD          the tides (?days=1-31)
//   /feed/P.ics                    the calendar feed (?alarm=MINUTES)
//   /day /week /month /tide /chart.png /feed.ics   the same with ?place= (or ?lat=&lon=&tz=,
//                                  ?station= for tides), ?date=, ?month=, ?days=
//   /api/v1/times|month|tide|places  the JSON documents (?place= ?date= ?days=1-366 ...)
//   /static/veruda.css /favicon.svg
// P is a slug ("prattville"), a name, "Name, Area", "R,A,P" or "LAT,LON".
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>

#include "astro/day_events.h"
#include "platform/http_message.h"
#include "serve/engine.h"
#include "serve/exchange.h"

namespace veruda::serve {

struct RouterOptions {
    std::size_t memoEntries = 512;  // 0: every answer is made afresh
    std::size_t maxMemoBytes = 2 << 20;
};

class Router final : public platform::HttpService {
  public:
    Router(const Engine& engine, std::function<platform::CivilDate()> today,
           RouterOptions options = {});

    platform::HttpResponse Handle(const platform::HttpRequest& request) const override;
    // `127.0.0.1 "GET /day?place=x" 200 5120 830us`, the target escaped (LogEscape).
    std::string LogLine(const platform::HttpRequest& request,
                        const platform::HttpResponse& response, long elapsedMicros) const override;

  private:
    platform::HttpResponse Dispatch(const Call& call) const;

    const Engine& engine_;
    std::function<platform::CivilDate()> today_;
    RouterOptions options_;
    mutable std::mutex memoLock_;
    mutable std::unordered_map<std::string, platform::HttpResponse> memo_;
};

}  // namespace veruda::serve
