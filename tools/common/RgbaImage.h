#pragma once

#include <cstdint>
#include <vector>

namespace toolcommon {

/// A picture in straight (not premultiplied) RGBA, 8 bits per channel, rows top to bottom.
struct RgbaImage
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; // width * height * 4 bytes

    RgbaImage() = default;
    RgbaImage(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h * 4, 0) {}

    std::uint8_t* at(int x, int y) { return &pixels[(static_cast<std::size_t>(y) * width + x) * 4]; }
    const std::uint8_t* at(int x, int y) const
    {
        return &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
    }

    /// Copies src into this picture with its top-left corner at (x, y); no blending.
    void blit(const RgbaImage& src, int x, int y);
};

} // namespace toolcommon
