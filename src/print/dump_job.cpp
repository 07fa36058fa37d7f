#include "print/dump_job.h"

#include <algorithm>

namespace veruda::print {
namespace {

// Screen colour index -> printer colour 0..6 of the colour passes (7 = not printed).
constexpr std::array<std::uint8_t, 16> kColourMap = {7, 3, 6, 2, 5, 1, 4, 7,
                                                     0, 3, 6, 2, 5, 1, 4, 7};

// A trailer that begins with 0xD1 or 0xD2 and a bar is a marker, not printer data.
bool IsTrailerMarker(std::span<const std::uint8_t> trailer) {
    return trailer.size() >= 2 && (trailer[0] == 0xD1 || trailer[0] == 0xD2) && trailer[1] == '|';
}

}  // namespace

DumpJob::DumpJob(platform::PrinterPorts& ports) : ports_(ports), colourMap_(kColourMap) {}

void DumpJob::SelectPrinter(int id, std::string_view outputName) {
    status_ = 0;
    outputName_ = std::string(outputName);
    printer_ = FindPrinter(id);
    values_ = TemplateValues{};
    if (printer_ == nullptr) SetStatus(kStatusUnknownPrinter);
}

void DumpJob::SelectPrinterEntry(const PrinterEntry& entry, std::string_view outputName) {
    SelectPrinter(entry.id, outputName);
    status_ = 0;
    printer_ = &entry;
}

void DumpJob::SetScreen(const PixelSource& screen, const ScreenModeInfo& mode) {
    screen_ = &screen;
    mode_ = mode;
}

void DumpJob::SetInk(int colour, bool prints) {
    if (colour >= 0 && colour < 16) ink_[colour] = prints;
}

int DumpJob::PrinterPortStatus(int port) {
    if (port < 0 || port > 2) {
        SetStatus(kStatusBadPort);
        return -1;
    }
    return ports_.ParallelStatus(port);
}

int DumpJob::DumpRegion(int x1, int y1, int x2, int y2, long width, long height, long offsetX,
                        long offsetY) {
    size_ = PrintedSize{};
    columns_ = rows_ = 0;
    if (printer_ == nullptr) {
        SetStatus(kStatusUnknownPrinter);
        return 0;
    }
    values_.planes = 1;

    output_ = ports_.Create(outputName_);
    if (output_ == nullptr) {
        SetStatus(kStatusCannotCreate);
        return 0;
    }
    if (!HasMethod()) {
        SetStatus(kStatusNoMethod);
        return FinishJob();
    }
    ClipRegion(x1, y1, x2, y2);
    if (!ScaleRegion(width, height)) {
        SetStatus(kStatusNoMethod);
        return FinishJob();
    }
    const bool raster = printer_->params.DotsPerPass() == 1;
    fill_ = 0;
    SetTemplateValues(raster);
    SendPrintout(offsetX, offsetY, raster);
    return FinishJob();
}

bool DumpJob::HasMethod() const {
    // "PJ" at the start of the initialisation string asks for a method this system lacks.
    std::span<const std::uint8_t> init = EscapeBody(printer_->strings[kInitString]);
    const int bits = printer_->params.DataBits();
    const bool badParams = bits < 1 || bits > 8 || printer_->params.DotsPerPass() < 1;
    return !((init.size() >= 2 && init[0] == 'P' && init[1] == 'J') || badParams ||
             screen_ == nullptr || screen_->Width() <= 0 || screen_->Height() <= 0);
}

void DumpJob::ClipRegion(int x1, int y1, int x2, int y2) {
    const int screenW = screen_->Width(), screenH = screen_->Height();
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    x1_ = std::clamp(x1, 0, screenW - 1);
    x2_ = std::clamp(x2, 0, screenW - 1);
    y1_ = std::clamp(y1, 0, screenH - 1);
    y2_ = std::clamp(y2, 0, screenH - 1);
}

bool DumpJob::ScaleRegion(long width, long height) {
    const PrinterParams& params = printer_->params;
    const int w = x2_ - x1_ + 1, h = y2_ - y1_ + 1;
    size_ = ComputeScale(w, h, width, height, screen_->Width(), screen_->Height(),
                         params.HorizontalDpi(), params.VerticalDpi(), flags_.upright);
    columns_ = std::max(0L, flags_.upright ? size_.dotsX : size_.dotsY);
    rows_ = std::max(0L, flags_.upright ? size_.dotsY : size_.dotsX);
    if (columns_ > kMostDots || rows_ > kMostDots) return false;
    steps_ = flags_.upright ? StepTable::Build(columns_, size_.scaleX, w)
                            : StepTable::Build(columns_, size_.scaleY, h);
    return true;
}

void DumpJob::SetTemplateValues(bool raster) {
    const PrinterParams& params = printer_->params;
    const int bits = params.DataBits();
    const int dotsPerPass = params.DotsPerPass();
    values_.columns = columns_;
    values_.hdpi = params.HorizontalDpi();
    values_.vdpi = params.VerticalDpi();
    values_.dataBits = bits;
    values_.dotsPerPass = dotsPerPass;
    values_.bytes = raster ? (columns_ + bits - 1) / bits : columns_ * dotsPerPass / bits;
    values_.screenPlanes = mode_.planes;
    values_.plane = 1;
}

void DumpJob::SendPrintout(long offsetX, long offsetY, bool raster) {
    SendString(kInitString);
    SetStatus(SendPositioning(EscapeBody(printer_->strings[kPositionString]), offsetX, offsetY,
                              values_, *this));
    SendString(kGraphicsStartString);

    for (int c = 0; c < 16; ++c) patterns_[c].fill(ink_[c] ? 0xFF : 0x00);
    colourMap_ = kColourMap;

    if (raster) {
        RunRasterLines();
    } else {
        RunColumnGraphics();
    }

    SendString(kGraphicsEndString);
    if (flags_.eject) SendString(kEjectString);
    if (!IsTrailerMarker(EscapeBody(printer_->strings[kTrailerString]))) SendString(kTrailerString);
    if (flags_.reset) SendString(kResetString);
}

int DumpJob::FinishJob() {
    FlushOutput();
    if (status_ == 0 && output_ != nullptr && !output_->Finish()) SetStatus(kStatusShortWrite);
    output_.reset();
    return status_ == 0 ? 1 : 0;
}

void DumpJob::SendByte(std::uint8_t byte) {
    buffer_[fill_++] = byte;
    if (fill_ == buffer_.size()) FlushOutput();
}

void DumpJob::FlushOutput() {
    if (fill_ > 0 && status_ == 0 && output_ != nullptr) {
        if (output_->Write(buffer_.data(), fill_) < fill_) SetStatus(kStatusShortWrite);
    }
    fill_ = 0;
}

void DumpJob::EmitByte(std::uint8_t value) {
    std::uint8_t out[2];
    int n = TransformDataByte(value, printer_->params, out);
    for (int i = 0; i < n; ++i) SendByte(out[i]);
}

void DumpJob::SendString(int role) {
    SetStatus(ExpandTemplate(EscapeBody(printer_->strings[role]), values_, *this));
}

int DumpJob::Colour(long columnCoordinate, long rowCoordinate) const {
    int x = static_cast<int>(flags_.upright ? columnCoordinate : rowCoordinate);
    int y = static_cast<int>(flags_.upright ? rowCoordinate : columnCoordinate);
    return screen_->GetPixel(x, y) & 0x0F;
}

long DumpJob::RowCoordinate(long row) const {
    if (row < 0 || row >= rows_) return -1;
    // Sideways the page starts at the screen's right edge: a quarter turn anticlockwise.
    if (flags_.upright) return y1_ + std::min<long>(DotToPixel(row, size_.scaleY), y2_ - y1_);
    return x2_ - std::min<long>(DotToPixel(row, size_.scaleX), x2_ - x1_);
}

}  // namespace veruda::print
