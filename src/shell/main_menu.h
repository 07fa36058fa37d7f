#pragma once
// The main menu's texts and the rule for the entry highlighted the next time it runs.
#include <string>
#include <vector>

namespace veruda::shell {

enum MainEntry {
    kPickLocation = 0,
    kSetDate = 1,
    kShowChart = 2,
    kSearchName = 3,
    kSpecialPlaces = 4,
    kPrinterPort = 5,
    kInformation = 6,
    kQuit = 7,
    // The current edition's keys W and M: the day in words, the month by stars.
    kDayInWords = 100,
    kMonthByStars = 101,
};

// The year whose screens are the 1994 edition's, exactly.
inline constexpr int kOriginalEditionYear = 1994;

// The current edition's line in the screen's bottom frame that names the keys W and M.
const std::string& MainMenuKeysLine();

inline constexpr int kMainMenuRow = 7;
inline constexpr int kMainMenuColumn = 18;
inline constexpr int kMenuEntryColour = 0x70;
inline constexpr int kMenuFrameColour = 0x6E;
inline constexpr int kMenuHighlightColour = 0x4E;
inline constexpr int kScreenColour = 0x1E;

const std::string& MainMenuTitle();
const std::vector<std::string>& MainMenuTexts();

// The entry highlighted after the given entry ran.
int NextMainEntry(int chosen);

}  // namespace veruda::shell
