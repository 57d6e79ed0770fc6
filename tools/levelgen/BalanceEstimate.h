#pragma once

#include "tools/levelgen/LevelDesign.h"

namespace levelgen {

/// A rough estimate of whether a level can be won with the first tower type alone.
///
/// Before each wave all cash (start cash, earlier kills, placed towers) goes into building or
/// upgrading tower 1 on the buildable cell where it adds the most damage along the roads. A record
/// is held when each enemy takes enough damage while in reach and the towers have enough damage
/// for the whole record while it passes. The margin is the smaller of those two ratios; above 1
/// the plan kills everything without the slowing tower and without spending lives.
class BalanceEstimate
{
public:
    struct Result
    {
        double weakestMargin = 0;
        int weakestWave = 0; // from 1
        int livesAtStake = 0;
        int towersBuilt = 0;
    };

    static Result estimate(const MapDesign& map, const WaveDesign& waves);
};

} // namespace levelgen
