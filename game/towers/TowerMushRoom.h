#pragma once

#include "game/towers/Tower.h"

/// The mushroom tower.
class TowerMushRoom : public Tower
{
public:
    static constexpr int kTowerId = 14;

    static TowerMushRoom* create();
    bool init() override;
    void attackLogic(ToBeatObject* target) override;

protected:
    TowerMushRoom() = default;
};
