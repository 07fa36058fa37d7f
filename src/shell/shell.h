#pragma once
// The program shell: start-up, the main menu loop, the chart visit and leaving.
#include <string>

#include "astro/astro_caches.h"
#include "calendar/forecast_date.h"
#include "chart/chart_screen.h"
#include "date/date_screen.h"
#include "places/current_place.h"
#include "places/place_picker.h"
#include "places/search_screen.h"
#include "places/special_places_editor.h"
#include "platform/devices.h"
#include "platform/graphics_display.h"
#include "platform/local_time.h"
#include "platform/printer_port.h"
#include "platform/video_memory.h"
#include "platform/zone_local_time.h"
#include "print/printer_choice.h"
#include "print/printer_chooser.h"
#include "shell/chart_printing.h"
#include "shell/forecast_windows.h"
#include "shell/profile.h"
#include "shell/status_screen.h"
#include "terminal/device_printer_ports.h"
#include "textui/fields.h"
#include "textui/key_reader.h"
#include "textui/menus.h"
#include "textui/mouse.h"
#include "textui/screen.h"
#include "textui/windows.h"

namespace veruda::shell {

struct Devices {
    platform::VideoMemory& video;
    platform::Keyboard& keyboard;
    platform::Speaker& speaker;
    platform::Clock& clock;
    textui::MouseDriver* mouseDriver = nullptr;
    // Where the profile lives; empty for a run without one (tests).
    std::string profilePath;
    int forecastYear = 0;  // 1901-2099, always given
    // The graphics screen; without one the chart draws into memory only.
    platform::GraphicsDisplay* display = nullptr;
    // The local clock; the current place's own (its zone's civil time) without one.
    const platform::LocalTimeConversion* localTime = nullptr;
    // Printer ports; the real devices and files without them.
    platform::PrinterPorts* printerPorts = nullptr;
    int screenLines = 480;  // the graphics screen: 480, 350 or 200 lines
};

class Shell {
  public:
    explicit Shell(Devices devices);

    // The whole run: start-up, menu loop, leaving. Returns the exit status.
    int Run();

    void Startup();
    void MenuLoop();
    void Leave();
    // Leaving after the program was asked to end from outside (a signal, a lost terminal).
    // Returns the exit status, as Run does.
    int LeaveEarly();

    void ChartVisit();

    // What the run wrote to standard output at its end (the profile failure message).
    const std::string& ConsoleMessage() const { return consoleMessage_; }
    // What the run has to tell on standard error once the screen is restored (why the
    // profile could not be used or saved).
    const std::string& ErrorMessage() const { return errorMessage_; }

    textui::Screen& Scr() { return screen_; }
    textui::WindowStack& Windows() { return windows_; }
    textui::MenuTable& Menus() { return menus_; }
    textui::KeyReader& Keys() { return keys_; }
    textui::Mouse& MouseState() { return mouse_; }
    int MainMenu() const { return mainMenu_; }
    places::Locations& Places() { return locations_; }
    calendar::DateState& Dates() { return dates_; }
    print::PrinterChoice& Printer() { return printer_; }
    StatusScreen& Status() { return status_; }
    chart::ChartScreen& Chart() { return chart_; }
    ForecastWindows& Words() { return words_; }

  private:
    void RunEntry(int entry);
    // Every year but 1994, whose screens stay as they were.
    bool CurrentEdition() const;
    void SetShellMenuColours();

    Devices devices_;
    textui::Screen screen_;
    textui::WindowStack windows_;
    textui::Mouse mouse_;
    textui::KeyReader keys_;
    textui::MenuTable menus_;
    textui::Fields fields_;

    places::Locations locations_;
    calendar::DateState dates_;
    print::PrinterChoice printer_;
    StatusScreen status_;
    places::PlacePicker picker_;
    date::DateScreen dateScreen_;
    print::PrinterChooser printerChooser_;
    places::SearchScreen search_;
    places::SpecialPlacesEditor specialEditor_;

    platform::HeadlessGraphicsDisplay memoryDisplay_;
    platform::PlaceLocalTime placeLocalTime_{locations_.currentPlace.timeZone};
    terminal::DevicePrinterPorts devicePorts_;
    astro::AstroCaches astroCaches_;
    ChartPrinting chartPrinting_;
    chart::ChartScreen chart_;
    ForecastWindows words_;

    std::vector<platform::Cell> userScreen_;
    int userCursor_ = 0;
    int mainMenu_ = -1;
    int lastEntry_ = -1;
    bool quit_ = false;
    bool profileFailure_ = false;
    bool left_ = false;
    int exitStatus_ = 0;
    std::string consoleMessage_;
    std::string errorMessage_;
    // The profile as start-up read it, to save only this run's changes at leaving.
    ProfileCheck profile_;
    ProfileState loaded_;
};

}  // namespace veruda::shell
