#pragma once
// The graphics screen dump: one printout of a screen region on a printer of the table,
// scaled to a printed size, turned sideways, and sent as column graphics (dot-matrix bands)
// or raster lines (laser and ink-jet rows) through the printer's control strings.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/printer_port.h"
#include "print/dump_emit.h"
#include "print/dump_scale.h"
#include "print/dump_screen.h"
#include "print/printer_table.h"
#include "print/printer_template.h"

namespace veruda::print {

// Job status codes; the first one set stays until the next SelectPrinter.
inline constexpr int kStatusUnknownPrinter = 1;
inline constexpr int kStatusBadPort = 3;
inline constexpr int kStatusNoMethod = 6;
inline constexpr int kStatusCannotCreate = 15;
// kStatusBadToken (0x201) comes from the template language.
inline constexpr int kStatusShortWrite = 0x204;

inline constexpr std::size_t kOutputBufferSize = 1024;
// Longest printed line or page length, in dots (the original counted in 16 bits); a larger
// printout is refused with kStatusNoMethod rather than left to run for hours.
inline constexpr long kMostDots = 32767;

struct DumpFlags {
    bool upright = false;  // clear: sideways, the screen's x down the paper
    bool eject = false;    // page eject string at the end
    bool reset = false;    // reset string at the very end
};

class DumpJob final : private ByteSink {
  public:
    explicit DumpJob(platform::PrinterPorts& ports);

    // Looks the printer up by id; clears the status, or sets kStatusUnknownPrinter.
    void SelectPrinter(int id, std::string_view outputName);
    // The same for a row given directly (an entry that is not in the table, in tests).
    void SelectPrinterEntry(const PrinterEntry& entry, std::string_view outputName);
    void SetScreen(const PixelSource& screen, const ScreenModeInfo& mode);
    void SetFlags(DumpFlags flags) { flags_ = flags; }
    // Whether screen colour `colour` (0..15) prints in monochrome.
    void SetInk(int colour, bool prints);

    // Prints the region (corners in any order, clipped to the screen) at width x height
    // hundredths of an inch (0 = derived), positioned by offsetX, offsetY hundredths of an
    // inch. Returns 1 when the job ended with status 0, else 0.
    int DumpRegion(int x1, int y1, int x2, int y2, long width, long height, long offsetX,
                   long offsetY);

    // The parallel port's BIOS status byte; kStatusBadPort and -1 for a port outside 0..2.
    int PrinterPortStatus(int port);

    int Status() const { return status_; }
    const PrinterEntry* Printer() const { return printer_; }
    // The printed size of the last DumpRegion.
    const PrintedSize& Size() const { return size_; }

  private:
    void SetStatus(int status) {
        if (status_ == 0) status_ = status;
    }
    // The steps of DumpRegion: whether the printer and the screen allow a printout, the
    // region ordered and clipped, its printed size (false when too large), the template's
    // values, the control strings around the passes, and the end of the output.
    bool HasMethod() const;
    void ClipRegion(int x1, int y1, int x2, int y2);
    bool ScaleRegion(long width, long height);
    void SetTemplateValues(bool raster);
    void SendPrintout(long offsetX, long offsetY, bool raster);
    int FinishJob();

    void SendByte(std::uint8_t byte) override;
    void FlushOutput();
    void EmitByte(std::uint8_t value);
    void SendString(int role);

    // Pixel colour at a printed (column, row) coordinate pair, in the orientation.
    int Colour(long columnCoordinate, long rowCoordinate) const;
    // Screen coordinate that printed row `row` (down the paper) shows, or -1 past the picture.
    long RowCoordinate(long row) const;
    void RunColumnGraphics();
    void RunRasterLines();

    platform::PrinterPorts& ports_;
    const PrinterEntry* printer_ = nullptr;
    std::string outputName_;
    int status_ = 0;
    DumpFlags flags_;
    std::array<bool, 16> ink_{};
    std::array<std::uint8_t, 16> colourMap_{};
    std::array<std::array<std::uint8_t, 8>, 16> patterns_{};

    const PixelSource* screen_ = nullptr;
    ScreenModeInfo mode_;

    // Region, ordered and clipped.
    int x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
    PrintedSize size_;
    long columns_ = 0;  // printed dots across the paper
    long rows_ = 0;     // printed dots down the paper
    StepTable steps_;
    TemplateValues values_;

    std::unique_ptr<platform::PrinterOutput> output_;
    std::array<std::uint8_t, kOutputBufferSize> buffer_{};
    std::size_t fill_ = 0;
};

}  // namespace veruda::print
