#include "shell/shell.h"

#include <filesystem>
#include <system_error>

#include "shell/main_menu.h"
#include "shell/profile.h"

namespace veruda::shell {

Shell::Shell(Devices devices)
    : devices_(devices),
      screen_(devices.video, devices.speaker),
      windows_(screen_),
      mouse_(devices.mouseDriver),
      keys_(devices.keyboard, mouse_),
      menus_(windows_, keys_),
      fields_(menus_),
      dates_(devices.forecastYear),
      status_(menus_, locations_, dates_, printer_),
      picker_(menus_, locations_, [this] { status_.DrawStatusScreen(); }),
      dateScreen_(dates_, menus_, fields_, [this] { status_.DrawStatusScreen(); }),
      printerChooser_(menus_, printer_, dates_),
      search_(menus_, locations_, [this] { status_.DrawStatusScreen(); }),
      specialEditor_(menus_, locations_),
      chartPrinting_(printer_, devices.printerPorts ? *devices.printerPorts : devicePorts_),
      chart_({devices.display ? *devices.display : memoryDisplay_, devices.keyboard, devices.clock,
              mouse_, devices.mouseDriver, &chartPrinting_},
             {locations_, dates_, devices.localTime ? *devices.localTime : placeLocalTime_,
              astroCaches_},
             devices.screenLines),
      words_(menus_, locations_, dates_, devices.localTime ? *devices.localTime : placeLocalTime_,
             astroCaches_, [this] { status_.DrawStatusScreen(); }) {}

static_assert(kDayInWords >= textui::kExtraKey && kMonthByStars >= textui::kExtraKey);

bool Shell::CurrentEdition() const {
    return devices_.forecastYear != kOriginalEditionYear;
}

void Shell::SetShellMenuColours() {
    menus_.SetMenuColours(kMenuEntryColour, kMenuFrameColour, kMenuHighlightColour);
}

void Shell::Startup() {
    userCursor_ = screen_.SaveCursorPosition();
    screen_.HideCursor();
    screen_.SaveRect(0, 0, 24, 79, userScreen_);
    mouse_.MouseStartup();
    screen_.SetColour(kScreenColour);
    screen_.ClearScreen(kScreenColour);
    screen_.DrawBox(0, 0, 24, 79, 3);
    dates_.AdjustFebruary();
    ProfileCheck& profile = profile_;
    std::string failure;
    if (devices_.profilePath.empty()) {
        locations_.LoadCurrentPlace();
    } else {
        RemoveStaleProfileFiles(devices_.profilePath);
        profile = LoadProfile(devices_.profilePath, locations_, printer_);
    }
    loaded_ = StateOf(locations_, printer_);
    status_.SetNote(profile.note, locations_.selection);
    status_.DrawPrinterLine();
    SetShellMenuColours();
    mainMenu_ = menus_.BuildMenu(kMainMenuRow, kMainMenuColumn, MainMenuTitle(),
                                 static_cast<int>(MainMenuTexts().size()), MainMenuTexts(), 3);
    if (CurrentEdition()) {
        // The prediction in words: two keys of the main menu, named in the screen's frame.
        menus_.SetExtraKeys(mainMenu_, {{'W', kDayInWords}, {'M', kMonthByStars}});
        dateScreen_.AllowYearChange(true);
        screen_.SetCursor(24, (80 - static_cast<int>(MainMenuKeysLine().size())) / 2);
        screen_.PutText(MainMenuKeysLine(), kScreenColour);
    }
    // Leaving replaces the profile; find out now whether that will be possible.
    if (!profile.replaceable) {
        profileFailure_ = true;
        errorMessage_ = "veruda: " + profile.reason + "; it was left as it is.\n";
    } else if (!devices_.profilePath.empty() && !CanCreateProfile(devices_.profilePath, &failure)) {
        profileFailure_ = true;
        errorMessage_ = "veruda: " + failure + ".\n";
    }
    dates_.TakeTodaysDate(devices_.clock, placeLocalTime_);
    status_.DrawStatusScreen();
}

void Shell::MenuLoop() {
    if (profileFailure_) return;
    while (!quit_) {
        const int start = lastEntry_ < 0 ? kShowChart : NextMainEntry(lastEntry_);
        mouse_.ConfineMenuPointer(10, 19, 7, MainMenuTexts());
        const int chosen = menus_.RunMenu(mainMenu_, start);
        if (chosen < 0) break;
        lastEntry_ = chosen;
        RunEntry(chosen);
    }
}

void Shell::RunEntry(int entry) {
    switch (entry) {
        case kPickLocation:
            picker_.PickPlace();
            break;
        case kSetDate:
            dateScreen_.ChooseDate();
            status_.DrawPrinterLine();
            break;
        case kPrinterPort:
            printerChooser_.ChoosePrinter();
            status_.DrawPrinterLine();
            break;
        case kInformation:
            status_.ShowInformation(CurrentEdition());
            break;
        case kShowChart:
            ChartVisit();
            break;
        case kSearchName:
            search_.SearchByName();
            SetShellMenuColours();
            break;
        case kSpecialPlaces:
            specialEditor_.EditSpecialPlaces();
            SetShellMenuColours();
            break;
        case kQuit:
            quit_ = true;
            break;
        case kDayInWords:
            words_.ShowDay();
            status_.DrawPrinterLine();
            break;
        case kMonthByStars:
            words_.ShowMonth();
            status_.DrawPrinterLine();
            break;
        default:
            break;
    }
}

void Shell::ChartVisit() {
    screen_.SaveScreen();
    // A Ctrl-C pressed in the menus before is not meant for this chart.
    devices_.keyboard.TakeBreak();
    try {
        chart_.ShowChart();
    } catch (const chart::ChartBreak&) {
        // The chart's recovery point: it has left graphics on the way here.
    }
    devices_.clock.Sleep(500);
    screen_.RestoreScreen();
}

void Shell::Leave() {
    if (left_) return;
    left_ = true;
    mouse_.MouseShutdown();
    if (mainMenu_ >= 0) menus_.CloseMenu(mainMenu_);
    mainMenu_ = -1;
    screen_.RestoreRect(0, 0, 24, 79, userScreen_);
    screen_.RestoreCursorPosition(userCursor_);
    screen_.NormalCursor();
    if (profileFailure_) {
        consoleMessage_ = "Sorry, couldn't create a file named \"USERPRO.FIL\"!\n";
        exitStatus_ = 1;
    } else if (!devices_.profilePath.empty()) {
        const std::string& path = devices_.profilePath;
        std::error_code error;
        const bool existed = std::filesystem::exists(path, error);
        const SaveOutcome saved = SaveProfile(path, profile_, loaded_, locations_, printer_);
        const std::string shown = std::filesystem::absolute(path, error).string();
        if (!saved.ok) {
            errorMessage_ =
                "veruda: could not save the profile " + shown + " (" + saved.failure + ").\n" +
                (existed ? "The old profile was kept as it was; " : "No profile was saved; ") +
                "this run's place, printer and special places are lost.\n";
            exitStatus_ = 1;
        } else if (saved.changedUnder) {
            errorMessage_ = "veruda: another run of the program saved the profile " + shown +
                            " while this one ran; " +
                            (saved.written ? "this run's changes were merged into it.\n"
                                           : "this run changed nothing, so it stays as saved.\n");
        }
    }
}

int Shell::LeaveEarly() {
    // Windows opened by the screen that was running are simply dropped: the user's screen
    // comes back from the copy taken at start-up, and the profile is written as usual.
    Leave();
    return exitStatus_;
}

int Shell::Run() {
    Startup();
    try {
        MenuLoop();
    } catch (const textui::BreakRequested&) {
        // Ctrl-C at a menu: the screens it interrupted are dropped as after a signal.
    }
    Leave();
    return exitStatus_;
}

}  // namespace veruda::shell
