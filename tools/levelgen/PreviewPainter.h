#pragma once

#include "tools/levelgen/LevelDesign.h"

#include <string>

namespace levelgen {

/// Draws the small level picture of the level choice ("lech_theme_%d_level_%d.png") from a map
/// design: ground in the theme's colours, buildable sites, the roads with their start flags and
/// the base, map objects, placed towers and scenery.
class PreviewPainter
{
public:
    static constexpr int kCellPixels = 30;
    static constexpr int kWidth = kGridColumns * kCellPixels; // 360
    static constexpr int kHeight = kGridRows * kCellPixels;   // 240

    static std::string fileName(int theme, int level);
    /// Writes the PNG; false (with `error` set) when it cannot be written.
    static bool paint(const MapDesign& map, const std::string& pngPath, std::string& error);
};

} // namespace levelgen
