// Encoding a full 640 × 480 screen for the terminal and as a PNG, and drawing into it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <string>

#include "bgi/graphics.h"
#include "bgi/test_support.h"
#include "image/frame_fit.h"
#include "image/half_blocks.h"
#include "image/iterm_encoder.h"
#include "image/kitty_encoder.h"
#include "image/png_writer.h"
#include "image/sixel_encoder.h"
#include "image/text_cells.h"

namespace {

using namespace veruda::bgi;
using namespace veruda::image;

// A screen like a finished chart: tide shading in many columns, rulers, bars, a curve, text.
Graphics ChartLikeScreen() {
    Graphics g = testing::OpenScreen(480);
    g.setcolor(White);
    g.rectangle(0, 10, 639, 479);
    g.settextjustify(CenterText, TopText);
    g.settextstyle(TriplexFont, HorizDir, 4);
    g.outtextxy(320, 16, "Vantreel's Veruda' Prediction");
    g.setcolor(Yellow);
    g.line(1, 79, 638, 79);
    g.setwritemode(XorPut);
    g.setcolor(LightBlue);
    for (int i = 1; i < 639; ++i)
        g.line(i, 263 + static_cast<int>(60 * std::sin(i / 40.0)), i, 446);
    g.setcolor(Yellow);
    for (int i = 50; i < 300; ++i) g.line(i, 448, i, 457);
    g.setcolor(LightRed);
    for (int i = 200; i < 450; ++i) g.line(i, 458, i, 467);
    g.setwritemode(CopyPut);
    g.setcolor(White);
    g.moveto(1, 446);
    for (int i = 1; i < 639; ++i) g.lineto(i, 300 + static_cast<int>(100 * std::sin(i / 25.0)));
    g.settextstyle(DefaultFont, HorizDir, 1);
    g.setcolor(LightMagenta);
    g.outtextxy(320, 470, "Moon is 45% illuminated   \xB3   Moon is 52% illuminated");
    return g;
}

Graphics NoiseScreen() {
    Graphics g = testing::OpenScreen(480);
    std::mt19937 random(1);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) g.putpixel(x, y, static_cast<int>(random() % 16));
    return g;
}

void BM_SixelChart(benchmark::State& state) {
    Graphics g = ChartLikeScreen();
    for (auto _ : state) benchmark::DoNotOptimize(EncodeSixel(g.framebuffer()));
}
BENCHMARK(BM_SixelChart)->Unit(benchmark::kMillisecond);

void BM_SixelNoise(benchmark::State& state) {
    Graphics g = NoiseScreen();
    for (auto _ : state) benchmark::DoNotOptimize(EncodeSixel(g.framebuffer()));
}
BENCHMARK(BM_SixelNoise)->Unit(benchmark::kMillisecond);

void BM_KittyPngChart(benchmark::State& state) {
    Graphics g = ChartLikeScreen();
    for (auto _ : state) benchmark::DoNotOptimize(EncodeKitty(g.framebuffer(), {}));
}
BENCHMARK(BM_KittyPngChart)->Unit(benchmark::kMillisecond);

void BM_KittyRgbChart(benchmark::State& state) {
    Graphics g = ChartLikeScreen();
    KittyOptions options;
    options.format = KittyFormat::Rgb;
    for (auto _ : state) benchmark::DoNotOptimize(EncodeKitty(g.framebuffer(), options));
}
BENCHMARK(BM_KittyRgbChart)->Unit(benchmark::kMillisecond);

void BM_KittyPngNoise(benchmark::State& state) {
    Graphics g = NoiseScreen();
    for (auto _ : state) benchmark::DoNotOptimize(EncodeKitty(g.framebuffer(), {}));
}
BENCHMARK(BM_KittyPngNoise)->Unit(benchmark::kMillisecond);

void BM_PngChart(benchmark::State& state) {
    Graphics g = ChartLikeScreen();
    for (auto _ : state) benchmark::DoNotOptimize(EncodePng(g.framebuffer()));
}
BENCHMARK(BM_PngChart)->Unit(benchmark::kMillisecond);

void BM_PngNoise(benchmark::State& state) {
    Graphics g = NoiseScreen();
    for (auto _ : state) benchmark::DoNotOptimize(EncodePng(g.framebuffer()));
}
BENCHMARK(BM_PngNoise)->Unit(benchmark::kMillisecond);

void BM_ItermChart(benchmark::State& state) {
    Graphics g = ChartLikeScreen();
    for (auto _ : state) benchmark::DoNotOptimize(EncodeIterm(g.framebuffer()));
}
BENCHMARK(BM_ItermChart)->Unit(benchmark::kMillisecond);

void BM_HalfBlocksChart(benchmark::State& state) {
    Graphics g = ChartLikeScreen();
    for (auto _ : state) benchmark::DoNotOptimize(RenderHalfBlocks(g.framebuffer(), 200, 60));
}
BENCHMARK(BM_HalfBlocksChart)->Unit(benchmark::kMillisecond);

// What a shrunk window costs: fitting 640 x 480 into 640 x 425 and the whole fitted picture
// for kitty (a PNG of the colours used); then a cursor step as kitty's frame edit and as a
// sixel patch of only the changed pixels.
void BM_FitAndKittyPngChart(benchmark::State& state) {
    Graphics g = ChartLikeScreen();
    KittyOptions options;
    options.palette = FitPalette().data();
    options.colours = kFitColours;
    for (auto _ : state)
        benchmark::DoNotOptimize(EncodeKitty(FitFrame(g.framebuffer(), 640, 425), options));
}
BENCHMARK(BM_FitAndKittyPngChart)->Unit(benchmark::kMillisecond);

void BM_CursorStepPatches(benchmark::State& state) {
    Graphics g = ChartLikeScreen();
    const Framebuffer before = FitFrame(g.framebuffer(), 640, 425);
    g.setwritemode(XorPut);
    g.line(300, 79, 300, 446);
    const Framebuffer after = FitFrame(g.framebuffer(), 640, 425);
    const Rect column{262, 70, 267, 395};
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            EncodeKittyPngRegion(after, column, 1, FitPalette().data(), kFitColours));
        benchmark::DoNotOptimize(
            EncodeSixel(after, column, FitPalette().data(), kFitColours, &before));
    }
}
BENCHMARK(BM_CursorStepPatches)->Unit(benchmark::kMicrosecond);

void BM_TextCellsChart(benchmark::State& state) {
    Graphics g = ChartLikeScreen();
    for (auto _ : state)
        benchmark::DoNotOptimize(RenderTextCells(g.framebuffer(), g.texts(), 200, 60));
}
BENCHMARK(BM_TextCellsChart)->Unit(benchmark::kMillisecond);

void BM_DrawChartLikeScreen(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ChartLikeScreen());
}
BENCHMARK(BM_DrawChartLikeScreen)->Unit(benchmark::kMillisecond);

}  // namespace
