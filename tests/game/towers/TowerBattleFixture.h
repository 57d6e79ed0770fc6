#pragma once

#include "game/towers/Tower.h"
#include "tests/game/battle/BattleFixture.h"

#include <string>

// A headless battle on one of the tower fixture levels (tests/fixtures/towers), laid over the
// generated assets, stepped frame by frame at 60 frames per second.
class TowerBattleFixture : public BattleFixture
{
protected:
    /// Opens the battle on the fixture level (theme 0, level 0) and steps until it takes taps.
    void startBattle(const std::string& fixture, int difficulty = 0)
    {
        openBattle(fixtureDirectory("towers", fixture), 0, 0, difficulty);
        ASSERT_TRUE(finishCountDown());
    }

    Tower* towerAt(int cell)
    {
        return dynamic_cast<Tower*>(battle()->mapCells().at(static_cast<std::size_t>(cell)).get());
    }
};
