#include "shell/main_menu.h"

namespace veruda::shell {

const std::string& MainMenuTitle() {
    static const std::string title = "\xB9 Vantreel's Veruda' Predictions \xCC";
    return title;
}

const std::vector<std::string>& MainMenuTexts() {
    static const std::vector<std::string> texts{
        "Pick a location for predictions",     "Set the date for the predictions",
        "Graphically display the predictions", "Search DataBase for a Specific name",
        "Add or Remove a Special selection",   "Assign a printer and output port",
        "Read information about this program", "\x04 Quit/Exit/End/Abort/Stop/Escape \x04",
    };
    return texts;
}

const std::string& MainMenuKeysLine() {
    static const std::string line = " W: the day in words    M: the month by stars ";
    return line;
}

int NextMainEntry(int chosen) {
    switch (chosen) {
        case kPickLocation:
            return kSetDate;
        case kSetDate:
            return kShowChart;
        case kShowChart:
            return kPickLocation;
        case kSearchName:
            return kShowChart;
        case kSpecialPlaces:
            return kPickLocation;
        case kPrinterPort:
            return kShowChart;
        case kInformation:
            return kInformation;
        default:
            return kShowChart;
    }
}

}  // namespace veruda::shell
