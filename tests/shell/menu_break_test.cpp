#include <gtest/gtest.h>

#include <fstream>

#include "platform/devices.h"
#include "shell/shell.h"
#include "support/scratch_dir.h"
#include "support/scripted_devices.h"

namespace veruda::shell {
namespace {

// Ctrl-C at the main menu and inside a screen opened from it: the program leaves the normal
// way, the user's screen comes back and the profile is saved (it names its place by letters
// from before places were added to the gazetteer, so leaving records the place by name).
TEST(MenuBreak, CtrlCAtAMenuLeavesTheNormalWay) {
    // At the main menu, in the place picker, in the name search's text field.
    for (const char* before : {"", "A", "D"}) {
        const testsupport::ScratchDir dir;
        const std::string profile = dir / "userpro.fil";
        std::ofstream(profile) << "A G I  46 LPT1        LAT    LON  TimeZone \n";
        platform::VideoMemory video;
        const auto userScreen = video.Cells();
        platform::ScriptedKeyboard keys;
        platform::CountingSpeaker speaker;
        platform::FixedClock clock{{2026, 11, 23}};
        keys.Type(before);
        struct BreakAfterKeys : platform::Keyboard {
            platform::ScriptedKeyboard& keys;
            explicit BreakAfterKeys(platform::ScriptedKeyboard& k) : keys(k) {}
            bool KeyWaiting() override { return keys.KeyWaiting(); }
            int ReadByte() override { return keys.ReadByte(); }
            void WaitForInput() override { keys.WaitForInput(); }
            bool TakeBreak() override { return keys.Empty(); }  // Ctrl-C once the keys are read
        } keyboard(keys);
        Shell shell({video, keyboard, speaker, clock, nullptr, profile, 1994});
        EXPECT_EQ(shell.Run(), 0) << before;
        EXPECT_EQ(video.Cells(), userScreen) << before;
        std::ifstream written(profile);
        std::string first;
        std::getline(written, first);
        EXPECT_NE(first.find(" 46 LPT1        LAT    LON  TimeZone 3202 8523 Comer"),
                  std::string::npos)
            << before << ": " << first;
    }
}

}  // namespace
}  // namespace veruda::shell
