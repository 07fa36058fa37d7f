#include "platform/palette.h"

#include <limits>

namespace veruda::platform {

int Nearest256(Rgb c) {
    static const int kLevels[6] = {0, 95, 135, 175, 215, 255};
    auto distance = [&](int r, int g, int b) {
        const int dr = r - c.r, dg = g - c.g, db = b - c.b;
        return dr * dr + dg * dg + db * db;
    };
    int best = 16, bestDistance = std::numeric_limits<int>::max();
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b) {
                const int d = distance(kLevels[r], kLevels[g], kLevels[b]);
                if (d < bestDistance) bestDistance = d, best = 16 + 36 * r + 6 * g + b;
            }
    for (int i = 0; i < 24; ++i) {
        const int v = 8 + 10 * i;
        const int d = distance(v, v, v);
        if (d < bestDistance) bestDistance = d, best = 232 + i;
    }
    return best;
}

int PcToAnsi(int pc) {
    static const int kBase[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    return kBase[pc & 7] + (pc & 8);
}

}  // namespace veruda::platform
