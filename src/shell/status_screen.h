#pragma once
// The status lines behind the main menu (place and day, area, location, printer) and the
// information window.
#include <string>
#include <string_view>
#include <utility>

#include "calendar/forecast_date.h"
#include "places/current_place.h"
#include "print/printer_choice.h"
#include "textui/menus.h"

namespace veruda::shell {

class StatusScreen {
  public:
    StatusScreen(textui::MenuTable& menus, const places::Locations& locations,
                 const calendar::DateState& dates, const print::PrinterChoice& printer)
        : menus_(menus), locations_(locations), dates_(dates), printer_(printer) {}

    // A text of at most 76 characters centred in a box of style 2 on rows row-1..row+1.
    void DrawBoxedLine(std::string_view text, int row);
    void DrawStatusScreen();
    // A one-line note on the screen's bottom frame, shown while the place is still selection
    // (the profile's place found again under new letters); empty for none.
    void SetNote(std::string note, places::Selection selection) {
        note_ = std::move(note);
        noteSelection_ = selection;
    }
    void DrawPrinterLine();
    // The information window; the current edition adds the command-line commands under it.
    void ShowInformation(bool currentEdition = false);

  private:
    void DrawNote();

    textui::MenuTable& menus_;
    const places::Locations& locations_;
    const calendar::DateState& dates_;
    const print::PrinterChoice& printer_;
    std::string note_;
    places::Selection noteSelection_;
};

}  // namespace veruda::shell
