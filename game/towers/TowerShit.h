#pragma once

#include "game/towers/TowerDebuff.h"

/// The slowing tower: plain bullets that slow what they hit. At full level it earns 10 cash
/// every time its bar fills (15 s).
class TowerShit : public TowerDebuff
{
public:
    static constexpr int kTowerId = 2;
    static constexpr float kChargeSec = 15.0f;
    static constexpr int kCashBonus = 10;

    static TowerShit* create();

protected:
    TowerShit();
};
