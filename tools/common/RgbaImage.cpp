/*
 * Copies one picture into another pixel by pixel, skipping whatever falls outside the target.
 * Offsets may therefore be negative: at x = -3 the first three source columns are dropped.
 */
#include "tools/common/RgbaImage.h"

#include <cstring>

namespace toolcommon {

void RgbaImage::blit(const RgbaImage& src, int x, int y)
{
    for (int row = 0; row < src.height; ++row) {
        const int ty = y + row;
        if (ty < 0 || ty >= height) {
            continue;
        }
        for (int col = 0; col < src.width; ++col) {
            const int tx = x + col;
            if (tx < 0 || tx >= width) {
                continue;
            }
            std::memcpy(at(tx, ty), src.at(col, row), 4);
        }
    }
}

} // namespace toolcommon
