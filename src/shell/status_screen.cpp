#include "shell/status_screen.h"

#include <cstdio>
#include <string>

#include "print/printer_table.h"
#include "shell/main_menu.h"
#include "textui/screen.h"

namespace veruda::shell {

namespace {
constexpr std::uint8_t kStatusTextColour = 0x6F;

std::string Format(const char* format, auto... values) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, format, values...);
    return buffer;
}

const char* const kInformationText[] = {
    "                   Welcome to Vantreel's Veruda' Prediction\n",
    " This program finds and graphically displays astronomic data needed to predict\n",
    " optimum wildlife activity times. Location, month and day can be changed.\n",
    "       See the accompanying READ.ME file for more operating details.\n",
    " Areas under the lower curve indicate predicted game activity. Higher is\n",
    " better. The predictions account for MOONRISE, SUNRISE, TIDEFLOW, MOONSET,\n",
    " MOONPHASE, MOON_TRANSIT, EARTH-MOON_DISTANCE, SEASON, SUNSET and TIDE_EBB.\n",
    " The prediction curve is then mathematically smoothed. ESC, Enter, Arrows,\n",
    " Keys, and SpaceBar perform as expected. Typing a 'P', while viewing the\n",
    " graphics display, will format the display for the printer and send it to\n",
    " the selected output. A 'T' toggles the display. Each state has a version.\n",
    "                           Good Luck Veruda' !",
};

// Beneath it in the current edition: the same predictions from a shell prompt.
const char* const kCommandsText[] = {
    "\n\n From a shell prompt the same predictions come as text, CSV, JSON or ICS:\n",
    " veruda events, times, month, tide, places, chart, print and serve.\n",
    " 'veruda help' lists them with their options; 'man veruda' tells all.",
};
}  // namespace

void StatusScreen::DrawBoxedLine(std::string_view text, int row) {
    textui::Screen& screen = menus_.Windows().Scr();
    if (text.size() > 76) text = text.substr(0, 76);
    const int n = static_cast<int>(text.size());
    for (int r = row - 1; r <= row + 1; ++r) {
        screen.SetCursor(r, 1);
        for (int i = 0; i < 78; ++i) screen.PutChar(' ', kScreenColour);
    }
    screen.SetColour(kScreenColour);
    screen.DrawBox(row - 1, (80 - n) / 2 - 1, row + 1, (n + 80) / 2, 2);
    screen.SetCursor(row, (80 - n) / 2);
    screen.PutText(text, kStatusTextColour);
}

void StatusScreen::DrawStatusScreen() {
    const places::CurrentPlace& place = locations_.currentPlace;
    const std::string name = places::StripLeadingDot(place.placeName);
    const calendar::ForecastDate& d = dates_.date;
    std::string title = "\x10";
    title += Format(" Predictions for %s on %s %d, %d ", name.c_str(),
                    calendar::MonthNames()[d.month].c_str(), d.day, dates_.ForecastYear());
    title += "\x11";
    DrawBoxedLine(title, 2);
    const std::string stateName(locations_.gazetteer->StateName());
    DrawBoxedLine(Format(" %s, %s ", place.areaName.c_str(), stateName.c_str()), 5);
    DrawBoxedLine(
        Format(" Located %d\xF8%02d' N, %d\xF8%02d' W; Time Zone %d ", place.latitude / 100,
               place.latitude % 100, place.longitude / 100, place.longitude % 100, place.timeZone),
        22);
    DrawNote();
}

void StatusScreen::DrawNote() {
    if (note_.empty()) return;
    textui::Screen& screen = menus_.Windows().Scr();
    constexpr int kRow = 24, kWidest = 74;
    if (locations_.selection != noteSelection_) {
        // Another place was chosen: the note is over, the frame whole again.
        note_.clear();
        screen.SetCursor(kRow, 1);
        for (int i = 1; i < 79; ++i) screen.PutChar(0xCD, kScreenColour);
        return;
    }
    std::string text(1, ' ');
    text.append(note_, 0, kWidest).push_back(' ');
    screen.SetCursor(kRow, (80 - static_cast<int>(text.size())) / 2);
    screen.PutText(text, kScreenColour);
}

void StatusScreen::DrawPrinterLine() {
    std::string name;
    textui::TrimText(print::PrinterName(printer_.printerIndex), name);
    std::string line = " \x10";
    line += Format(" Printer output styled for %s ", name.c_str());
    line += "\xAF";
    line += Format(" %s ", printer_.portName.c_str());
    line += "\x11 ";
    DrawBoxedLine(line, 19);
}

void StatusScreen::ShowInformation(bool currentEdition) {
    textui::WindowStack& windows = menus_.Windows();
    windows.Scr().SetColour(0x1F);
    const int w = windows.OpenWindow(1, 1, 23, 78, 1);
    if (w < 0) return;
    for (const char* line : kInformationText) windows.WindowWrite(w, line);
    if (currentEdition)
        for (const char* line : kCommandsText) windows.WindowWrite(w, line);
    windows.WindowBottomLabel(w, "<<< Strike a key when ready to proceed >>>", textui::kCentred);
    menus_.Keys().ReadKey(false);
    windows.CloseWindow(w);
}

}  // namespace veruda::shell
