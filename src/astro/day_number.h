#pragma once
// The engine's day number DJ: days from 1899 December 31 at 12h (Julian Date - 2415020),
// so that 0h of a date has the fraction .5. One time scale serves as universal time and as
// the time of the ephemerides.

namespace veruda::astro {

// DJ of a calendar instant: month 1..12, day of month with the fraction of the day (0.0 is the
// last day of the previous month), year without a year 0 (-1 is 1 BC). Dates before
// 1582 October 15 are Julian, later ones Gregorian. Years within a few million of 0.
double DayNumber(int month, double day, int year);

struct CalendarInstant {
    int month = 1;     // 1..12
    double day = 1.0;  // day of month with fraction
    int year = 1900;
};

// The inverse of DayNumber. A day number that is not finite, or more than about two million
// years away, gives the default instant.
CalendarInstant CalendarDate(double dayNumber);

// DJ of the 0h that precedes the instant.
double DayStart(double dayNumber);

// Hours since the preceding 0h, in [0, 24).
double HoursIntoDay(double dayNumber);

// The day number of an instant in seconds since 1970 (both universal time), and back.
double DayNumberOfInstant(double secondsSince1970);
double InstantOfDayNumber(double dayNumber);

}  // namespace veruda::astro
