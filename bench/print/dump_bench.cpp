// The screen dump of a whole 640 x 480 chart screen, as "P" prints it, into memory.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/printer_port.h"
#include "print/print_chart.h"
#include "support/memory_printer_ports.h"

namespace {

using namespace veruda;

class BenchScreen final : public print::PixelSource {
  public:
    BenchScreen() : pixels_(640 * 480) {
        for (int y = 0; y < 480; ++y) {
            for (int x = 0; x < 640; ++x) pixels_[y * 640 + x] = ((x / 8) ^ (y / 6)) & 15;
        }
    }
    int Width() const override { return 640; }
    int Height() const override { return 480; }
    int GetPixel(int x, int y) const override { return pixels_[y * 640 + x]; }

  private:
    std::vector<unsigned char> pixels_;
};

void DumpToPrinter(benchmark::State& state, int printerIndex) {
    BenchScreen screen;
    std::size_t bytes = 0;
    for (auto _ : state) {
        platform::MemoryPrinterPorts ports;
        print::DumpJob job(ports);
        if (print::PrintChart(job, screen, printerIndex, "LPT1") != 1)
            state.SkipWithError("failed");
        bytes = ports.outputs["LPT1"].size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_DumpHpLaserJet(benchmark::State& state) {
    DumpToPrinter(state, 56);
}
void BM_DumpEpsonMx80(benchmark::State& state) {
    DumpToPrinter(state, 46);
}
void BM_DumpHpPaintJet(benchmark::State& state) {
    DumpToPrinter(state, 57);
}
void BM_DumpEpsonLqColour(benchmark::State& state) {
    DumpToPrinter(state, 44);
}

BENCHMARK(BM_DumpHpLaserJet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DumpEpsonMx80)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DumpHpPaintJet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DumpEpsonLqColour)->Unit(benchmark::kMillisecond);

}  // namespace
