#pragma once
// Input fields: a one-line text editor with a dot template, a decimal field with a range
// check (and, on the date screen, a calendar walked with the arrows), and a message box.
#include <string>
#include <string_view>

#include "textui/menus.h"

namespace veruda::textui {

inline constexpr int kFieldColour = 0x6F;
inline constexpr int kTextFieldColour = 0x4E;
// EnterNumber's result when the user pressed Esc.
inline constexpr int kNumberCancelled = -32768;

// Scan codes of the extended keys that end EditText besides Enter and Esc.
bool IsLeavingKey(int scan);

// What the decimal field needs of the date screen's calendar in calendar mode.
class CalendarField {
  public:
    virtual ~CalendarField() = default;
    // Moves the forecast day: 0 none, 1 up, 2 right, 3 down, 4 left.
    virtual void MoveCalendarDay(int direction) = 0;
    // PgUp (-1) and PgDn (+1): the same day a year back or on, where the calendar offers
    // it; false where it does not (the key is then ignored).
    virtual bool MoveCalendarYear(int /*by*/) { return false; }
    virtual int ForecastDay() const = 0;
    // Days of the month the calendar shows now.
    virtual int DaysInMonth() const = 0;
};

class Fields {
  public:
    explicit Fields(MenuTable& menus) : menus_(menus) {}

    int EditText(int window, int row, int column, int width, std::string& result,
                 std::string_view templateText);
    int ReadNumber(int window, int row, int column, int width, int& result, int defaultValue,
                   CalendarField* calendar);
    int EnterNumber(int window, int row, int column, int width, int& result, int minimum,
                    int maximum, int defaultValue, CalendarField* calendar);
    void MessageBox(int& key, std::string_view text);

  private:
    MenuTable& menus_;
};

}  // namespace veruda::textui
