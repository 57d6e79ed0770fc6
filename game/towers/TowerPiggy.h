#pragma once

#include "game/towers/Tower.h"

/// The savings bank, a special tower without upgrades: it never attacks and sells for the cash it
/// has saved (`m_savedCash`) instead of a table value.
class TowerPiggy : public Tower
{
public:
    static constexpr int kTowerId = 9;
    static constexpr int kStartSavedCash = 200;
    static constexpr int kStartSavingsStep = 10;

    static TowerPiggy* create();
    bool init() override;

    using Tower::createSprite;
    /// The selection frame and the body "tower_piggy.png".
    void createSprite() override;
    /// What it has saved.
    int getSellPrice() override;

    int m_savingsStep = kStartSavingsStep;
    int m_savedCash = kStartSavedCash;

protected:
    TowerPiggy() = default;
};
