#pragma once

#include "tools/levelgen/LevelDesign.h"

#include <string>
#include <vector>

namespace levelplay {

/// One purchase: build a tower of a loadout slot on a free cell, or raise the tower on a cell by
/// one level.
struct PlayStep
{
    enum class Kind
    {
        build,
        upgrade
    };
    Kind kind = Kind::build;
    int cell = 0;
    int towerId = 1; // 1 (the shooter) or 2 (the slowing tower)
    int level = 0;   // the tower's level after the purchase
    int price = 0;
};

/// A plain player's plan for a level with towers 1 and 2: the buildable cells that see the most
/// road (spread over the roads by their traffic), shooters on most of them and a slowing tower on
/// one of the best spots, and the order in which the cash is spent: the player saves for the next
/// purchase on the list and makes it as soon as the cash allows.
class PlayPlan
{
public:
    static PlayPlan make(const levelgen::MapDesign& map, const levelgen::WaveDesign& waves);

    const std::vector<PlayStep>& steps() const { return m_steps; }
    /// The cells in the order they are taken, with the tower each gets.
    const std::vector<std::pair<int, int>>& sites() const { return m_sites; }
    std::string describe() const;

private:
    std::vector<PlayStep> m_steps;
    std::vector<std::pair<int, int>> m_sites;
};

} // namespace levelplay
