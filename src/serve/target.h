#pragma once
// The request target taken apart and checked before anything reads it: the path's segments
// and the query's parameters, percent-decoded. Refused with a 4xx and the reason: an overlong
// target, one that does not begin with "/", a bad escape, a decoded control character (NUL
// included) or byte sequence that is not UTF-8, "." or ".." as a segment, too many or
// repeated parameters. Nothing here names a file: the segments only choose a route.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace veruda::serve {

inline constexpr std::size_t kMaxTargetBytes = 2048;
inline constexpr std::size_t kMaxParameters = 16;

struct Target {
    bool ok = false;
    int status = 400;                   // when !ok: 400, or 414 for an overlong target
    std::string error;                  // when !ok, for the user
    std::vector<std::string> segments;  // "/place/Prattville/2027-03-14" -> 3 segments
    std::map<std::string, std::string> query;

    // The parameter, or empty.
    std::string Get(const std::string& name) const;
    bool Has(const std::string& name) const { return query.count(name) != 0; }
};

Target ParseTarget(std::string_view raw);

}  // namespace veruda::serve
