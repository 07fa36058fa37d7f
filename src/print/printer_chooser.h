#pragma once
// The printer screen: the 124 printers on six pages of pick lists side by side, walked with
// the arrows, then the list of ports and the dated output file.
#include "calendar/forecast_date.h"
#include "print/printer_choice.h"
#include "textui/menus.h"

namespace veruda::print {

inline constexpr int kPrintersPerPage = 22;
inline constexpr int kPrinterPages = 6;

class PrinterChooser {
  public:
    PrinterChooser(textui::MenuTable& menus, PrinterChoice& choice,
                   const calendar::DateState& dates)
        : menus_(menus), choice_(choice), dates_(dates) {}

    // Changes the printer and port only when a port is chosen.
    void ChoosePrinter();
    // False after Esc; otherwise the printer index and the chosen port are stored.
    bool ChoosePort(int printerIndex);

    int PrinterPage() const { return page_; }

  private:
    enum class PageEnd { kLeft, kChosen, kEsc };
    PageEnd RunPage(int page);

    textui::MenuTable& menus_;
    PrinterChoice& choice_;
    const calendar::DateState& dates_;
    int page_ = 0;
};

}  // namespace veruda::print
