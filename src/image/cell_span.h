#pragma once
// Which pixels a character cell covers when a picture is shown on a grid of cells.
#include <algorithm>
#include <utility>

namespace veruda::image {

// Pixel span [begin, end) of cell k of n over size pixels; never empty.
inline std::pair<int, int> CellSpan(int k, int n, int size) {
    int begin = static_cast<int>(static_cast<long long>(k) * size / n);
    int end = static_cast<int>(static_cast<long long>(k + 1) * size / n);
    begin = std::min(begin, size - 1);
    return {begin, std::max(end, begin + 1)};
}

}  // namespace veruda::image
