// The input decoder on any bytes, arriving in any pieces at any times: every event it gives
// is well formed, nothing is left waiting once the Esc delay has passed, and the pieces do
// not matter: the same bytes at the same times give the same events fed at once or one by one.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/input_decoder.h"

namespace {

using veruda::platform::InputDecoder;
using veruda::platform::InputEvent;
using veruda::platform::TerminalReplies;

void Check(bool condition) {
    if (!condition) std::abort();
}

void CheckEvent(const InputEvent& e) {
    switch (e.type) {
        case InputEvent::Type::kKey:
            Check(e.extended ? (e.code >= 0 && e.code <= 255) : (e.code >= 1 && e.code <= 255));
            break;
        case InputEvent::Type::kMouse:
            Check(e.x >= 0 && e.y >= 0 && e.code >= 0);
            break;
        case InputEvent::Type::kDeviceAttributes:
            Check(e.params.size() <= static_cast<std::size_t>(InputDecoder::kMaxParams));
            break;
        case InputEvent::Type::kWindowPixels:
        case InputEvent::Type::kCellPixels:
            Check(e.x >= 0 && e.y >= 0);
            break;
        case InputEvent::Type::kGraphicsReply:
            Check(e.text.size() <= static_cast<std::size_t>(InputDecoder::kMaxStringLength));
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    InputDecoder pieces, bytes;
    std::vector<InputEvent> fromPieces, fromBytes;
    TerminalReplies replies;
    std::int64_t now = 1000;
    while (input.remaining_bytes() > 0) {
        now += input.ConsumeIntegralInRange(0, 60);
        const std::string piece = input.ConsumeRandomLengthString(256);
        for (InputEvent& e : pieces.Feed(piece, now)) fromPieces.push_back(std::move(e));
        for (char c : piece)
            for (InputEvent& e : bytes.Feed(std::string_view(&c, 1), now))
                fromBytes.push_back(std::move(e));
        const int pending = pieces.PendingMs(now);
        Check(pending >= -1 && pending <= InputDecoder::kEscDelayMs);
        // A wait that timed out, as the terminal's poll does.
        if (pending >= 0 && input.ConsumeBool()) {
            now += pending;
            for (InputEvent& e : pieces.Flush(now)) fromPieces.push_back(std::move(e));
            for (InputEvent& e : bytes.Flush(now)) fromBytes.push_back(std::move(e));
        }
    }
    now += InputDecoder::kEscDelayMs;
    for (InputEvent& e : pieces.Flush(now)) fromPieces.push_back(std::move(e));
    for (InputEvent& e : bytes.Flush(now)) fromBytes.push_back(std::move(e));
    Check(pieces.PendingMs(now) == -1);
    Check(fromPieces == fromBytes);
    for (const InputEvent& e : fromPieces) {
        CheckEvent(e);
        replies.Take(e);
    }
    return 0;
}
