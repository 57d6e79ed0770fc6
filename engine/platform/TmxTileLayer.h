#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// An orthogonal tile layer: width × height global tile ids, row by row from the top-left
/// (0 = no tile). The flip bits of the file are kept in the top three bits.
struct TmxTileLayer
{
    static constexpr std::uint32_t kFlipHorizontal = 0x80000000u;
    static constexpr std::uint32_t kFlipVertical = 0x40000000u;
    static constexpr std::uint32_t kFlipDiagonal = 0x20000000u;
    static constexpr std::uint32_t kGidMask = 0x1fffffffu;

    std::string name;
    int width = 0;
    int height = 0;
    bool visible = true;
    float opacity = 1;
    std::vector<std::uint32_t> gids;

    /// The tile id at column x, row y counted from the top, without flip bits; 0 outside.
    std::uint32_t gidAt(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= width || y >= height) {
            return 0;
        }
        return gids[static_cast<std::size_t>(y * width + x)] & kGidMask;
    }
};

} // namespace engine
