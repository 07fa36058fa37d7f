#pragma once
// Printer ports for tests: outputs collect in memory by name.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/printer_port.h"

namespace veruda::platform {

// Outputs collect in memory by name; names can be made to fail, writes can be
// limited to a capacity, and statuses are scripted.
class MemoryPrinterPorts final : public PrinterPorts {
  public:
    std::unique_ptr<PrinterOutput> Create(std::string_view name) override {
        ++creates;
        std::string key(name);
        if (!IsPrinterPortName(key) || refused.count(key) != 0) {
            failure = refusal;
            return nullptr;
        }
        outputs[key].clear();
        return std::make_unique<Output>(outputs[key], capacity, failure);
    }
    int ParallelStatus(int port) override {
        auto it = statuses.find(port);
        return it == statuses.end() ? kNoPrinterStatus : it->second;
    }
    std::string LastFailure() const override { return failure; }

    std::map<std::string, std::vector<std::uint8_t>> outputs;
    std::set<std::string> refused;
    std::map<int, int> statuses;
    std::size_t capacity = static_cast<std::size_t>(-1);  // bytes one output can store
    int creates = 0;
    std::string refusal = "No such device";  // the reason given for a refused name
    std::string failure;                     // what LastFailure tells

  private:
    struct Output final : PrinterOutput {
        Output(std::vector<std::uint8_t>& bytes, std::size_t capacity, std::string& failure)
            : bytes_(bytes), capacity_(capacity), failure_(failure) {}
        std::size_t Write(const std::uint8_t* data, std::size_t size) override {
            std::size_t room = capacity_ - std::min(capacity_, bytes_.size());
            std::size_t stored = std::min(room, size);
            bytes_.insert(bytes_.end(), data, data + stored);
            if (stored < size) failure_ = "No space left on device";
            return stored;
        }
        std::vector<std::uint8_t>& bytes_;
        std::size_t capacity_;
        std::string& failure_;
    };
};

}  // namespace veruda::platform
