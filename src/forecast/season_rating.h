#pragma once
// Stars by season: a day's score ranked among the 31 days centred on it at the same place, so
// that every season has its good and its poor days, and the score kept beside the stars as a
// share of the year's best day there. The season's own level is told in a word: its mean
// score against the other 31-day seasons of the year.
//
//   DayScores scores(place, localTime, caches);
//   const SeasonRating r = RateInSeason(scores, {2027, 0, 8});
//   // r.stars, r.rank of r.windowDays, r.shareOfYearBest, SeasonLevelName(r.season)
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "activity/activity_curve.h"
#include "astro/astro_caches.h"
#include "astro/day_events.h"
#include "places/place.h"
#include "platform/local_time.h"
#include "tides/station_table.h"
#include "tides/tide_station.h"

namespace veruda::forecast {

// The days on each side of a day in its season.
inline constexpr int kSeasonHalfWidth = 15;

struct ScoredDay {
    double score = 0.0;  // DayScore on the Best scale
    std::array<double, activity::kCurveTermCount> terms{};
};

// The scores of one place's days, each worked out once and kept.
class DayScores {
  public:
    DayScores(const places::Place& place, const platform::LocalTimeConversion& localTime,
              astro::AstroCaches& caches);

    // Nothing for a day the engine refuses (outside 1901-2099).
    const ScoredDay* Of(const platform::CivilDate& date);

    struct YearFigures {
        double best = 0.0;
        platform::CivilDate bestDate;
        // The mean scores of the seasons of the year's days, a third of them below low and a
        // third at high or above.
        double low = 0.0, high = 0.0;
        double dayLengthMean = 0.0;  // the mean of the day-length term over the year
    };
    const YearFigures& Year(int year);

    // The tide's flow terms are in the scores (a tide station, or a NOAA station's tides).
    bool WithTide() const { return station_ != nullptr || noaa_ != nullptr; }

  private:
    const astro::PlaceCoordinates coordinates_;
    const tides::TideStation* station_;
    int timeDifference_, heightRatio_;
    const tides::NoaaStation* noaa_;  // the current edition's station, in place of the above
    const platform::LocalTimeConversion& localTime_;
    astro::AstroCaches& caches_;
    std::map<std::int64_t, std::optional<ScoredDay>> days_;
    std::map<int, YearFigures> years_;
};

enum class SeasonLevel { kPoor, kAverage, kGood };

// "poor", "average", "good".
std::string_view SeasonLevelName(SeasonLevel level);

struct SeasonRating {
    int stars = 1;
    int rank = 1;        // 1 for the best of its season; days of equal score share a rank
    int windowDays = 1;  // the days of the season that have a score (31 inside 1901-2099)
    double score = 0.0;
    bool withTide = false;         // the tide's flow terms are in the score
    double shareOfYearBest = 0.0;  // percent of the best day of the day's year at the place
    platform::CivilDate yearBestDate;
    SeasonLevel season = SeasonLevel::kAverage;
    // The season's day-length term against the year's: the days are short or long.
    int seasonDays = 0;  // -1 short, 1 long, 0 neither (or not what sets the season's level)
    // Each term of the day less its mean over the season: what lifts or lowers the day there.
    std::array<double, activity::kCurveTermCount> deviation{};
};

// 4 stars for the top 10 % of the ranks, 3 for the next 25 %, 2 for the next 40 %, 1 for the
// rest (the shares rounded to whole days, at least one day of 4 stars).
int StarsForRank(int rank, int windowDays);

// "a top day in a poor season (short days)": the stars and the season in words.
std::string LevelText(const SeasonRating& rating);

// The rating of a day the engine takes; nothing otherwise.
std::optional<SeasonRating> RateInSeason(DayScores& scores, const platform::CivilDate& date);

}  // namespace veruda::forecast
