#pragma once

#include "game/towers/Tower.h"

/// The beam tower.
class TowerBall : public Tower
{
public:
    static constexpr int kTowerId = 8;

    static TowerBall* create();
    bool init() override;
    void attackLogic(ToBeatObject* target) override;

protected:
    TowerBall() = default;
};
