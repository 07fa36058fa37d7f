/*
 * Scores a place's days on demand, keeps the results, and rates one day against its neighbours and
 * its year. RateInSeason gets the day and its window through DayScores::Of, ranks the day within
 * the window, then takes from DayScores::Year the thresholds that make the window's mean poor,
 * average or good. Both lookups fill maps owned by the DayScores object, so the first rating in a
 * year works through that whole year and later ones reuse it. Pointers and references handed out
 * lead into those maps and end with the object.
 */
#include "forecast/season_rating.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "astro/civil_day.h"
#include "forecast/day_forecast.h"
#include "forecast/day_rating.h"
#include "platform/civil_calendar.h"

namespace veruda::forecast {

namespace {

std::int64_t DayKey(const platform::CivilDate& date) {
    return platform::DaysFromCivil(date);
}

constexpr std::size_t Index(activity::CurveTerm term) {
    return static_cast<std::size_t>(term);
}

// The scored days of the season around date, the day itself included when it has a score.
std::vector<const ScoredDay*> Season(DayScores& scores, const platform::CivilDate& date) {
    std::vector<const ScoredDay*> days;
    // Days without a score are left out, so fewer than 31 may come back. The pointers gathered so
    // far stay valid while Of adds further days, because a std::map does not move its elements.
    for (int n = -kSeasonHalfWidth; n <= kSeasonHalfWidth; ++n)
        if (const ScoredDay* s = scores.Of(platform::AddDays(date, n))) days.push_back(s);
    return days;
}

double MeanScore(const std::vector<const ScoredDay*>& days) {
    double sum = 0.0;
    for (const ScoredDay* s : days) sum += s->score;
    return days.empty() ? 0.0 : sum / static_cast<double>(days.size());
}

}  // namespace

// The local time conversion and the caches are held by reference and must outlive this object; the
// coordinates are copied.
DayScores::DayScores(const places::Place& place, const platform::LocalTimeConversion& localTime,
                     astro::AstroCaches& caches)
    : coordinates_(place.coordinates),
      station_(place.station),
      timeDifference_(place.timeDifference),
      heightRatio_(place.heightRatio),
      noaa_(place.noaa.station),
      localTime_(localTime),
      caches_(caches) {}

const ScoredDay* DayScores::Of(const platform::CivilDate& date) {
    // An empty entry goes in before any work is done, so a day refused further down is remembered
    // as having no score and is not tried again.
    const auto [at, added] = days_.try_emplace(DayKey(date));
    if (!added) return at->second ? &*at->second : nullptr;
    if (astro::CheckEventsInput(coordinates_, date) != astro::EventsInputError::kNone)
        return nullptr;
    const std::optional<astro::DayEvents> events =
        astro::ComputeEditionDayEvents(coordinates_, date, localTime_, caches_, {});
    if (!events) return nullptr;
    const TideDayRequest tide{station_, timeDifference_, heightRatio_, noaa_};
    const std::optional<DayCurve> curve = ComputeDayCurve(
        *events, localTime_, date.year, date.month, date.day, WithTide() ? &tide : nullptr);
    if (!curve) return nullptr;
    at->second = ScoredDay{DayScore(*curve), curve->termScores};
    return &*at->second;
}

const DayScores::YearFigures& DayScores::Year(int year) {
    if (const auto found = years_.find(year); found != years_.end()) return found->second;
    YearFigures figures;
    std::vector<double> seasons;
    double dayLength = 0.0;
    // Months count from 0. Each scored day also asks for its season, so up to 15 days of the year
    // before and of the year after get scored and kept as well.
    for (platform::CivilDate date{year, 0, 1}; date.year == year;
         date = platform::AddDays(date, 1)) {
        const ScoredDay* s = Of(date);
        if (!s) continue;
        // The list is still empty at the first scored day, which therefore sets the best whatever
        // its score. On a tie the earlier date stays.
        if (seasons.empty() || s->score > figures.best) {
            figures.best = s->score;
            figures.bestDate = date;
        }
        dayLength += s->terms[Index(activity::CurveTerm::kDayLength)];
        seasons.push_back(MeanScore(Season(*this, date)));
    }
    if (!seasons.empty()) {
        figures.dayLengthMean = dayLength / static_cast<double>(seasons.size());
        std::sort(seasons.begin(), seasons.end());
        // With 365 scored days these are elements 121 and 243 of the sorted means: 121 stand
        // before low, and 122 from high onwards.
        figures.low = seasons[seasons.size() / 3];
        figures.high = seasons[seasons.size() * 2 / 3];
    }
    return years_.emplace(year, figures).first->second;
}

std::string_view SeasonLevelName(SeasonLevel level) {
    switch (level) {
        case SeasonLevel::kPoor:
            return "poor";
        case SeasonLevel::kGood:
            return "good";
        case SeasonLevel::kAverage:
            break;
    }
    return "average";
}

int StarsForRank(int rank, int windowDays) {
    // For 31 days the limits round to 3, 11 and 23: ranks 1 to 3 get four stars, 4 to 11 three, 12
    // to 23 two, the rest one. In a window of 4 days the first limit would round to 0, hence the
    // minimum of 1.
    const auto upTo = [windowDays](double share) {
        return static_cast<int>(std::lround(share * windowDays));
    };
    if (rank <= std::max(1, upTo(0.10))) return 4;
    if (rank <= upTo(0.35)) return 3;
    if (rank <= upTo(0.75)) return 2;
    return 1;
}

std::string LevelText(const SeasonRating& rating) {
    static const char* const kWords[] = {"", "poor", "fair", "good", "top"};
    std::string text = std::string("a ") + kWords[std::clamp(rating.stars, 1, 4)] + " day in " +
                       (rating.season == SeasonLevel::kAverage ? "an " : "a ") +
                       std::string(SeasonLevelName(rating.season)) + " season";
    if (rating.seasonDays < 0) text += " (short days)";
    if (rating.seasonDays > 0) text += " (long days)";
    return text;
}

std::optional<SeasonRating> RateInSeason(DayScores& scores, const platform::CivilDate& date) {
    const ScoredDay* day = scores.Of(date);
    if (!day) return std::nullopt;
    const std::vector<const ScoredDay*> season = Season(scores, date);
    SeasonRating r;
    r.score = day->score;
    r.withTide = scores.WithTide();
    r.windowDays = static_cast<int>(season.size());
    // Ranking leaves the day-length term out, while the score reported keeps it. A score of 60
    // with a term of 10 ranks as 50, behind a score of 55 with a term of 2.
    const auto ranked = [](const ScoredDay* s) {
        return s->score - s->terms[Index(activity::CurveTerm::kDayLength)];
    };
    // The rank starts at 1 and grows by one for each day strictly ahead, so equal days share it
    // and the day itself adds nothing.
    for (const ScoredDay* s : season) r.rank += ranked(s) > ranked(day) ? 1 : 0;
    r.stars = StarsForRank(r.rank, r.windowDays);

    const DayScores::YearFigures& year = scores.Year(date.year);
    r.shareOfYearBest = year.best > 0.0 ? 100.0 * day->score / year.best : 0.0;
    r.yearBestDate = year.bestDate;
    const double mean = MeanScore(season);
    // The mean is taken with the same function and window as the year's means, so it compares
    // exactly with the thresholds; one equal to high counts as good.
    r.season = mean < year.low     ? SeasonLevel::kPoor
               : mean >= year.high ? SeasonLevel::kGood
                                   : SeasonLevel::kAverage;

    double dayLength = 0.0;
    for (std::size_t k = 0; k < r.deviation.size(); ++k) {
        double sum = 0.0;
        for (const ScoredDay* s : season) sum += s->terms[k];
        // The season holds at least the day itself, so the divisor is 1 or more.
        const double seasonMean = sum / static_cast<double>(season.size());
        r.deviation[k] = day->terms[k] - seasonMean;
        if (k == Index(activity::CurveTerm::kDayLength)) dayLength = seasonMean;
    }
    // Day length is named only when it points the same way as the level: a poor season with longer
    // days than the year's mean keeps 0.
    if (r.season == SeasonLevel::kPoor && dayLength < year.dayLengthMean) r.seasonDays = -1;
    if (r.season == SeasonLevel::kGood && dayLength > year.dayLengthMean) r.seasonDays = 1;
    return r;
}

}  // namespace veruda::forecast
