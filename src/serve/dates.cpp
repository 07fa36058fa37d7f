/*
 * Reads the dates, months and day counts of a request and writes dates back as text. Text counts
 * months from 1 and CivilDate from 0; the shift by one happens here, in both directions. The
 * parsers report bad input through an empty optional, with a message where a DateWords is
 * returned, and do not fall back to a default for it.
 */
#include "serve/dates.h"

#include "platform/civil_calendar.h"

namespace veruda::serve {

namespace {

// Takes one to four digits and no sign or space, so value stays at or below 9999 and cannot
// overflow. On failure value may hold the digits read so far.
bool Digits(std::string_view text, int& value) {
    if (text.empty() || text.size() > 4) return false;
    value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

bool ValidYear(int year) {
    return year >= 1901 && year <= 2099;
}

// Two digits with a leading zero: 3 gives "03".
std::string Two(int n) {
    std::string text(1, static_cast<char>('0' + n / 10 % 10));
    text += static_cast<char>('0' + n % 10);
    return text;
}

}  // namespace

std::optional<platform::CivilDate> ParseIsoDay(std::string_view text) {
    int year = 0, month = 0, day = 0;
    // The length is tested first, which makes the fixed positions that follow valid to read.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !Digits(text.substr(0, 4), year) ||
        !Digits(text.substr(5, 2), month) || !Digits(text.substr(8, 2), day))
        return std::nullopt;
    // The month still counts from 1 here, while DaysInMonth takes it from 0. 2027-02-29 fails
    // because that February has 28 days.
    if (!ValidYear(year) || month < 1 || month > 12 || day < 1 ||
        day > platform::DaysInMonth(year, month - 1))
        return std::nullopt;
    return platform::CivilDate{year, month - 1, day};
}

namespace {

// The date words in any case, as the command line takes them ("Today" from a phone's
// keyboard that capitalises).
bool IsWord(std::string_view text, std::string_view word) {
    if (text.size() != word.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Folds the capitals of text alone, so word must be given in small letters.
        const char c =
            text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != word[i]) return false;
    }
    return true;
}

}  // namespace

DateWords ParseDay(std::string_view text, const platform::CivilDate& today) {
    if (text.empty() || IsWord(text, "today")) return {today, {}};
    if (IsWord(text, "tomorrow")) return {platform::AddDays(today, 1), {}};
    std::string full(text);
    // With today in 2027, "03-14" becomes "2027-03-14" and then passes the same checks as a full
    // date.
    if (text.size() == 5 && text[2] == '-') full = std::to_string(today.year) + "-" + full;
    if (const auto date = ParseIsoDay(full)) return {date, {}};
    return {std::nullopt,
            "the date must be YYYY-MM-DD, MM-DD, today or tomorrow, a real day of 1901 to 2099"};
}

DateWords ParseMonth(std::string_view text, const platform::CivilDate& today) {
    if (text.empty()) return {platform::CivilDate{today.year, today.month, 1}, {}};
    int year = 0, month = 0;
    if (text.size() == 7 && text[4] == '-' && Digits(text.substr(0, 4), year) &&
        Digits(text.substr(5, 2), month) && ValidYear(year) && month >= 1 && month <= 12)
        return {platform::CivilDate{year, month - 1, 1}, {}};
    return {std::nullopt, "the month must be YYYY-MM, a month of 1901 to 2099"};
}

std::optional<int> ParseDayCount(std::string_view text, int fallback, int most) {
    if (text.empty()) return fallback;
    int value = 0;
    // Bad text gives nothing and not the fallback: with most at 366, both "0" and "367" are
    // refused.
    if (!Digits(text, value) || value < 1 || value > most) return std::nullopt;
    return value;
}

std::string IsoDay(const platform::CivilDate& date) {
    return std::to_string(date.year) + "-" + Two(date.month + 1) + "-" + Two(date.day);
}

std::string IsoMonth(const platform::CivilDate& date) {
    return std::to_string(date.year) + "-" + Two(date.month + 1);
}

}  // namespace veruda::serve
