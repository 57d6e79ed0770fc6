#pragma once

#include "game/towers/Tower.h"

/// The slowing tower: plain bullets whose hit slows the enemy.
class TowerShit : public Tower
{
public:
    static constexpr int kTowerId = 2;

    static TowerShit* create();
    bool init() override;
    void attackLogic(ToBeatObject* target) override;

protected:
    TowerShit() = default;
};
