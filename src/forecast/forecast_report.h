#pragma once
// The text, CSV and JSON forms of `veruda times`, `veruda month` and `veruda tide
// --extremes`. Times are the local clock of the conversion given: "05:39" in text, ISO 8601
// with the offset in CSV and JSON ("2026-06-21T05:39-05:00"). An event that does not happen
// is a dash in text, an empty field in CSV and null in JSON. Times are rounded to the
// minute, shares to 0.1 %, scores to 0.1, heights to 0.01 ft and nearness to 3 decimals.
//
// CSV has the JSON's keys as its columns: a nested object's keys follow its name
// (shootingLight.start is shootingLightStart), a list's items are joined by ";" and the
// values of an item by "/" in the JSON's order (a major period is "start/end/center").
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "forecast/day_forecast.h"
#include "platform/local_time.h"

namespace veruda::forecast {

// The day's zone as the text labels it: "CDT", or "CDT, then CST" on the day the clock
// changes.
std::string DayZoneLabel(const platform::LocalTimeConversion& localTime, const DayForecast& day);
// The day's UTC offset the same way: "-05:00", or "-06:00, then -05:00".
std::string DayOffsetLabel(const platform::LocalTimeConversion& localTime, const DayForecast& day);

std::string TimesText(const places::Place& place, const std::vector<DayForecast>& days,
                      const platform::LocalTimeConversion& localTime);
std::string TimesCsv(const std::vector<DayForecast>& days,
                     const platform::LocalTimeConversion& localTime);
// {"place":{...},"days":[{"date":...,"sunrise":T,...,"rating":{"score":..,"stars":..},
//  "best":[...],"tides":[...]}]} on one line.
std::string TimesJson(const places::Place& place, const std::vector<DayForecast>& days,
                      const platform::LocalTimeConversion& localTime);

// The month (0 = January) as a calendar grid, weeks as rows, each day with its stars and a
// phase letter; in CSV and JSON one row per day.
std::string MonthText(const places::Place& place, int year, int month,
                      const std::vector<DayForecast>& days,
                      const platform::LocalTimeConversion& localTime);
std::string MonthCsv(const std::vector<DayForecast>& days,
                     const platform::LocalTimeConversion& localTime);
std::string MonthJson(const places::Place& place, int year, int month,
                      const std::vector<DayForecast>& days,
                      const platform::LocalTimeConversion& localTime);

// The high and low waters of some days.
struct TideDay {
    platform::CivilDate date;
    std::vector<TideExtreme> extremes;
};

struct TideDaysResult {
    bool ok = false;
    std::string error;
    std::vector<TideDay> days;
};

// The days from `first` on (1 to 366); an error when the place is not a tide station or
// the predictor has no tide for a day.
TideDaysResult ComputeTideDays(const places::Place& place, const platform::CivilDate& first,
                               int dayCount, const platform::LocalTimeConversion& localTime);

// Heights of the tide reports in feet, or in metres (NOAA stations, --units m).
enum class HeightUnit { kFeet, kMetres };

// At a NOAA station the reports name the station, its distance and the datum, and mark the
// small turns ("*" in text, "small" in CSV and JSON).
std::string TideExtremesText(const places::Place& place, const std::vector<TideDay>& days,
                             const platform::LocalTimeConversion& localTime,
                             HeightUnit unit = HeightUnit::kFeet);
std::string TideExtremesCsv(const std::vector<TideDay>& days,
                            const platform::LocalTimeConversion& localTime,
                            HeightUnit unit = HeightUnit::kFeet, bool marks = false);
// {"place":{...},"extremes":[{"date":D,"time":T,"kind":"high","heightFt":1.23}]} (heightM
// in metres)
std::string TideExtremesJson(const places::Place& place, const std::vector<TideDay>& days,
                             const platform::LocalTimeConversion& localTime,
                             HeightUnit unit = HeightUnit::kFeet);

// The rating, the reasons and the best times of a day as `times` prints them: "score 17.0,
// 52 % of the year's best day here (2027-06-20); 1st of the 31 days around it", "new Moon
// today at 14:24; ...", "07:00 peak 41 (06:42-07:18)   12:42 ..." (in clock order).
std::string RatingLine(const DayForecast& day);
std::string ReasonsLine(const DayForecast& day);
// "civil twilight 06:22 to 17:24, nautical 05:52 to 17:54" ("—" for one that does not happen).
std::string TwilightLine(const platform::LocalTimeConversion& localTime, const DayForecast& day);
std::string BestTimesLine(const platform::LocalTimeConversion& localTime, const DayForecast& day,
                          const std::string& separator = "   ");

// The place's name as UTF-8, or its coordinates ("32°28' N, 86°28' W") when it has none.
std::string PlaceLabel(const places::Place& place);

// The place's JSON with its NOAA station ("tideStation") in the current edition.
std::string PlaceWithStationJson(const places::Place& place);

// A number with a fixed count of decimals, never "-0.0".
std::string Fixed(double value, int decimals);

}  // namespace veruda::forecast
