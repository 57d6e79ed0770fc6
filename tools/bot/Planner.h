#pragma once

#include "tools/bot/BattlePlan.h"
#include "tools/levelgen/LevelDesign.h"

#include <string>
#include <vector>

namespace bot {

/// The choices that make one build plan: which damage types, which support, how many towers.
struct PlanChoice
{
    int primary = 1;    // the damage type most cells get
    int secondary = 0;  // a second damage type on every other cell, 0 for none
    int slow = 0;       // a slowing type, 0 for none
    int weaken = 0;     // a weakening type, 0 for none
    int aura = 0;       // the aura type, 0 for none
    int extra = 0;      // one special type (dice, ufo, evil, bank), 0 for none
    double density = 1; // more or fewer damage towers than the level's cash suggests

    std::string name() const;
};

/// Turns a level's map and waves and a choice of types into a plan a sensible player follows:
/// towers on the cells that see most road (spread over the roads by their traffic), the slowing
/// tower early on one of the best spots, each damage tower raised to level 2 before the next,
/// the aura beside the most damage towers, then everything to level 3 for the supers.
class Planner
{
public:
    static BattlePlan make(const levelgen::MapDesign& map, const levelgen::WaveDesign& waves,
                           const PlanChoice& choice);
    /// The plan of a player with only these loadout types: the first shooter beside the most
    /// valued other damage type, the strongest slowing, weakening and aura types owned.
    static PlanChoice sensible(const std::vector<int>& loadout);
    /// The choices the expert tries with a loadout (the sensible one first).
    static std::vector<PlanChoice> variants(const std::vector<int>& owned, int slotCount);
    /// The loadout a choice needs, in slot order.
    static std::vector<int> loadoutFor(const PlanChoice& choice);
};

} // namespace bot
