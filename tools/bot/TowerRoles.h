#pragma once

#include <vector>

namespace bot {

/// What a tower type is good for, as a player reads the store's descriptions.
enum class TowerRole
{
    damage,   // shoots enemies
    slow,     // slows them (ahead of the damage)
    weaken,   // makes them take more damage
    aura,     // raises the power of the towers beside it
    bank,     // the savings bank: pays when sold
    sendBack, // sends one enemy back along its road
    special   // dear towers of their own kind: the dice and the evil strike
};

class TowerRoles
{
public:
    static TowerRole of(int id);
    /// How much a player values a damage type once owned: the later and dearer, the stronger.
    static double damageWorth(int id);
    /// Types owned by `owned` with `role`, most valued first.
    static std::vector<int> withRole(const std::vector<int>& owned, TowerRole role);
};

} // namespace bot
