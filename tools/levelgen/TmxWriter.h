#pragma once

#include "tools/levelgen/LevelDesign.h"

#include <string>

namespace levelgen {

/// Writes a level map as TMX text: 12 x 8 tiles of 80 x 80 from "tiles_theme_%d.png", the tile
/// layers "ground" (unless the design shows the theme background), "path" and "scenery", and the
/// object group "path" with the paths, sites, map objects and placed towers.
class TmxWriter
{
public:
    static std::string mapFileName(int theme, int level);
    static std::string write(const MapDesign& map);
};

} // namespace levelgen
