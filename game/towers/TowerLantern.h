#pragma once

#include "game/towers/Tower.h"

/// The lantern tower: it needs no target; its store trait raises the power.
class TowerLantern : public Tower
{
public:
    static constexpr int kTowerId = 17;

    static TowerLantern* create();
    bool init() override;
    void attackLogic(ToBeatObject* target) override;
    void getTowerAttackPower() override;

protected:
    TowerLantern() = default;
};
