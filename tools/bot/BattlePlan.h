#pragma once

#include <string>
#include <vector>

namespace bot {

/// One purchase of a plan: build a tower type on a free cell, or raise the tower on a cell by
/// one level.
struct PlanStep
{
    enum class Kind
    {
        build,
        upgrade
    };
    Kind kind = Kind::build;
    int cell = 0;
    int towerId = 1;
    int level = 0; // the tower's level after the purchase
    int price = 0;
};

/// What a player means to buy in a battle, in the order of spending: the player saves for the
/// next purchase on the list and makes it as soon as the cash allows.
struct BattlePlan
{
    std::string name;
    std::vector<PlanStep> steps;

    /// The tower types the plan builds, ascending, each once.
    std::vector<int> towerTypes() const;
};

} // namespace bot
