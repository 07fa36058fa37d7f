// Decoding what a terminal sends: a mix of typing, cursor keys and mouse motion reports, and
// a flood of Esc bytes.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/input_decoder.h"

namespace {

using veruda::platform::InputDecoder;

void DecodeMixedInput(benchmark::State& state) {
    std::string bytes;
    for (int i = 0; bytes.size() < 65536; ++i)
        bytes += "ab\x1b[A\x1bOB\x1b[1;5D\x1bx\x1b[<35;" + std::to_string(i % 80 + 1) + ";12M";
    InputDecoder decoder;
    std::int64_t now = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(decoder.Feed(bytes, now));
        now += 1000;
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(DecodeMixedInput);

void DecodeEscFlood(benchmark::State& state) {
    const std::string bytes(60000, '\x1b');
    std::int64_t now = 0;
    for (auto _ : state) {
        InputDecoder decoder;
        benchmark::DoNotOptimize(decoder.Feed(bytes, now));
        benchmark::DoNotOptimize(decoder.Flush(now + InputDecoder::kEscDelayMs));
        now += 1000;
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(DecodeEscFlood);

}  // namespace
