#pragma once

#include "tools/levelgen/Diagnostics.h"
#include "tools/levelgen/LevelDesign.h"

#include <string>
#include <vector>

namespace levelgen {

/// The data rules a level must keep, because the game's loaders trust their files.
class LevelChecker
{
public:
    /// Paths, sites, map objects, placed towers and tile art of a map design.
    static void checkMap(const MapDesign& map, Diagnostics& diagnostics);
    /// The records of one difficulty against the map's path count.
    static void checkWaves(const WaveDesign& waves, int pathCount, Diagnostics& diagnostics);
    /// A whole level: its map, and its three wave files (each must exist).
    static void checkLevel(const LevelDesign& level, Diagnostics& diagnostics);

    /// A stage list as the game reads it: every entry the waves read is there, counts and path
    /// selectors are sound. `file` names it in the messages.
    static void checkStageValues(const std::vector<int>& values, int pathCount, const std::string& file,
                                 Diagnostics& diagnostics);
    /// A generated or hand-made TMX level map: the "path" group, its counts and objects, and then
    /// the map rules above on what it describes. Returns the number of paths it holds.
    static int checkTmx(const std::string& xmlText, const std::string& file, Diagnostics& diagnostics);

    /// The size in cells (columns, rows) of a map-object picture, or {0, 0} for an unknown picture.
    static std::pair<int, int> objectPictureSize(int picture);
    /// Tower ids that can be built; the special ones have no levels above 0.
    static bool isTowerId(int id) { return id >= 1 && id <= 19; }
    static bool isSpecialTower(int id) { return id == 5 || id == 9 || id == 11 || id == 12 || id == 19; }
};

} // namespace levelgen
