#pragma once

#include "tools/levelgen/Diagnostics.h"
#include "tools/levelgen/LevelDesign.h"

#include <string>
#include <vector>

namespace levelgen {

/// The design files on disk: "theme_T/level_L.map" with its "level_L.easy.waves",
/// "level_L.normal.waves" and "level_L.hard.waves" beside it.
class DesignSet
{
public:
    /// Every ".map" file under a folder, sorted by theme and level.
    static std::vector<std::string> findMaps(const std::string& root);
    /// Reads a level's map and its three waves files. The theme and level come from the names.
    static LevelDesign loadLevel(const std::string& mapPath, Diagnostics& diagnostics);
    /// The waves file of a difficulty beside a map file.
    static std::string wavesPath(const std::string& mapPath, int difficulty);
    /// Theme and level from "…/theme_T/level_L.map"; false when the names do not say.
    static bool themeAndLevel(const std::string& mapPath, int& theme, int& level);
    static bool readText(const std::string& path, std::string& text);
};

} // namespace levelgen
