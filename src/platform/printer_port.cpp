#include "platform/printer_port.h"

#include "platform/ascii.h"

namespace veruda::platform {
namespace {

bool HasPrefix(std::string_view name, std::string_view prefix) {
    if (name.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (AsciiUpper(name[i]) != prefix[i]) return false;
    }
    return true;
}

// 1..highest for "<prefix><digit>", else 0.
int PortDigit(std::string_view name, std::string_view prefix, int highest) {
    if (name.size() != prefix.size() + 1 || !HasPrefix(name, prefix)) return 0;
    int n = name.back() - '0';
    return (n >= 1 && n <= highest) ? n : 0;
}

bool IsOutputFileName(std::string_view name) {
    // F%02d%02d.DAT: F, month and day as two digits each, .DAT.
    if (name.size() != 9 || AsciiUpper(name[0]) != 'F') return false;
    for (int i = 1; i <= 4; ++i) {
        if (name[i] < '0' || name[i] > '9') return false;
    }
    return HasPrefix(name.substr(5), ".DAT");
}

}  // namespace

int ParallelPortNumber(std::string_view name) {
    return PortDigit(name, "LPT", 3) - 1;
}

int SerialPortNumber(std::string_view name) {
    return PortDigit(name, "COM", 4) - 1;
}

bool IsPrinterPortName(std::string_view name) {
    return ParallelPortNumber(name) >= 0 || SerialPortNumber(name) >= 0 || IsOutputFileName(name);
}

int BiosStatusFromLpStatus(int lpStatus) {
    return (lpStatus & 0xF8) ^ 0x48;
}

}  // namespace veruda::platform
