#pragma once
// The prediction in words on the text screen, for the current edition: a day window showing
// what `times` prints for the current place and a day (stars, reasons, periods, best times,
// twilight, tides), and a month window of stars and phases from which Enter opens a day.
// Both walk on past the ends of the forecast year, within 1901-2099, and leave the forecast
// date on the day last shown with its year the forecast year, so the status screen and the
// chart show that day next.
#include <functional>
#include <string>
#include <vector>

#include "astro/astro_caches.h"
#include "calendar/forecast_date.h"
#include "forecast/season_rating.h"
#include "places/current_place.h"
#include "platform/local_time.h"
#include "textui/menus.h"

namespace veruda::shell {

// The window's colours: white on blue text in a yellow frame, as the blue screen has them.
inline constexpr int kWordsTextColour = 0x1F;
inline constexpr int kWordsFrameColour = 0x1E;
inline constexpr int kWordsHighlightColour = 0x4E;

class ForecastWindows {
  public:
    ForecastWindows(textui::MenuTable& menus, places::Locations& locations,
                    calendar::DateState& dates, const platform::LocalTimeConversion& localTime,
                    astro::AstroCaches& caches, std::function<void()> drawStatusScreen)
        : menus_(menus),
          locations_(locations),
          dates_(dates),
          localTime_(localTime),
          caches_(caches),
          drawStatusScreen_(std::move(drawStatusScreen)) {}

    // The day window of the forecast date: Left a day back, Right a day on, PgUp and PgDn a
    // week; Up/Down scroll a line, Home/End to the first and last; Esc or Enter returns.
    void ShowDay();
    // The month window of the forecast date's month: the arrows walk the days (Up and Down by
    // a week), PgUp and PgDn change the month, Enter opens the day, Esc returns.
    void ShowMonth();

    // The lines of the day window for a day of the forecast year (month 0 = January), at most
    // `width` characters each, in code page 437: the day's block of `times`, then its tide
    // station and notes; an error text as the one line when the day cannot be worked out.
    std::vector<std::string> DayLines(int month, int day, int width);

  private:
    std::vector<std::string> DayLines(forecast::DayScores& scores, int month, int day, int width);
    // The day window on the screen until Esc or Enter.
    void RunDayWindow();

    textui::MenuTable& menus_;
    places::Locations& locations_;
    calendar::DateState& dates_;
    const platform::LocalTimeConversion& localTime_;
    astro::AstroCaches& caches_;
    std::function<void()> drawStatusScreen_;
};

// A line of UTF-8 report text for the screen: stars as '*' and '·', the dash as '-', the rest
// in code page 437; wrapped at blanks into lines of at most `width`, each further line indented
// by `indent`.
std::vector<std::string> ScreenLines(const std::string& utf8, int width, int indent);

}  // namespace veruda::shell
