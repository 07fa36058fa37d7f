// The web front end's router on any request (an If-None-Match value first, up to a
// backslash and one more byte, then the target, and last a byte that picks the method): it
// always answers, never with a 5xx, and no
// page it makes holds the script tag of the special place named like one. The feed and long
// ranges are left out only because a year's computation per input would starve the run; the
// router's tests cover them.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <regex>
#include <string>

#include "places/special_places.h"
#include "platform/http_message.h"
#include "platform/local_time.h"
#include "serve/engine.h"
#include "serve/router.h"

namespace {

using namespace veruda;

void Check(bool condition) {
    if (!condition) std::abort();
}

class RuleClocks final : public serve::ZoneClocks {
  public:
    RuleClocks() {
        for (int zone = 5; zone <= 10; ++zone)
            clocks_[zone - 5] = std::make_unique<platform::UsRuleLocalTime>(zone, zone <= 9);
    }
    const platform::LocalTimeConversion& ForZone(int hoursWest) const override {
        return *clocks_.at(hoursWest - 5);
    }

  private:
    std::array<std::unique_ptr<platform::UsRuleLocalTime>, 6> clocks_;
};

places::SpecialPlaces Special() {
    places::SpecialPlaces special;
    special.Add({"<script>x", 3228, 8628, 6});
    return special;
}

bool TooSlow(const std::string& target) {
    static const std::regex slow("feed|\\.ics|days=\\+?0*[0-9]{3}");
    return std::regex_search(target, slow);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const RuleClocks clocks;
    static const serve::Engine engine(Special(), clocks);
    static const serve::Router router(
        engine,
        [] {
            return platform::CivilDate{2027, 2, 14};
        },
        serve::RouterOptions{0});
    FuzzedDataProvider input(data, size);
    const char* methods[] = {"GET", "HEAD", "POST", "OPTIONS"};
    platform::HttpRequest request;
    request.method = methods[input.ConsumeIntegralInRange(0, 3)];
    request.headers.emplace_back("If-None-Match", input.ConsumeRandomLengthString(64));
    request.target = input.ConsumeRemainingBytesAsString();
    if (TooSlow(request.target)) return 0;
    const platform::HttpResponse response = router.Handle(request);
    Check(response.status >= 200 && response.status < 500);
    Check(!response.contentType.empty());
    if (response.contentType.rfind("text/html", 0) == 0)
        Check(response.body.find("<script") == std::string::npos);
    Check(!router.LogLine(request, response, 0).empty());
    return 0;
}
