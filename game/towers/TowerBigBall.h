#pragma once

#include "game/towers/Tower.h"

/// The burst tower; its store trait widens the range.
class TowerBigBall : public Tower
{
public:
    static constexpr int kTowerId = 18;

    static TowerBigBall* create();
    bool init() override;
    void attackLogic(ToBeatObject* target) override;
    void getTowerAttackRange() override;

protected:
    TowerBigBall() = default;
};
