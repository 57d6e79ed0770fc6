#pragma once

#include "tools/levelgen/LevelDesign.h"

#include <map>
#include <string>
#include <utility>

namespace bot {

/// The level designs the bot plays, read from the level sources (the same model levelgen turns
/// into the game's files).
class Levels
{
public:
    /// Reads every theme_T/level_L.map under `root`; false with `error` when one does not read.
    bool load(const std::string& root, std::string& error);
    const levelgen::LevelDesign* find(int theme, int level) const;
    const std::map<std::pair<int, int>, levelgen::LevelDesign>& all() const { return m_levels; }

private:
    std::map<std::pair<int, int>, levelgen::LevelDesign> m_levels;
};

} // namespace bot
