#pragma once

#include "game/towers/TowerWithRotate.h"

/// The bottle tower: a turning turret that fires plain bullets; its store trait raises the power.
class TowerBottle : public TowerWithRotate
{
public:
    static constexpr int kTowerId = 1;

    static TowerBottle* create();
    bool init() override;
    void getTowerAttackPower() override;

protected:
    TowerBottle() = default;
};
