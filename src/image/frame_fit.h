#pragma once
// Fitting a frame into a window's pixels with its shape kept: enlarged by whole factors, or
// shrunk by area averaging into a palette of the 16 colours and their half-bright twins, so
// that one-pixel lines stay visible without dropping rows or columns.
#include <array>

#include "bgi/framebuffer.h"
#include "platform/palette.h"

namespace veruda::image {

// Colours 0..15 are the PC's, 16..31 the same at half brightness.
inline constexpr int kFitColours = 32;
const std::array<platform::Rgb, kFitColours>& FitPalette();

// The size the frame takes within width x height with its shape kept: the largest whole
// factor that fits when it fits at all, else shrunk to fit. The frame's own size when the
// window's size is unknown (0).
void FittedSize(int frameWidth, int frameHeight, int width, int height, int& fittedWidth,
                int& fittedHeight);

// The frame at the fitted size, in colour numbers of FitPalette. A shrunk pixel is the
// average of the pixels whose middles it covers (each pixel counts for one shrunk pixel, so
// a one-pixel line stays one pixel wide), taken to the nearest palette colour; a pixel that
// covers anything lit is never black.
bgi::Framebuffer FitFrame(const bgi::Framebuffer& frame, int width, int height);

}  // namespace veruda::image
