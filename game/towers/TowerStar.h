#pragma once

#include "game/towers/Tower.h"

/// The star tower; its store trait widens the range.
class TowerStar : public Tower
{
public:
    static constexpr int kTowerId = 10;

    static TowerStar* create();
    bool init() override;
    void attackLogic(ToBeatObject* target) override;
    void getTowerAttackRange() override;

protected:
    TowerStar() = default;
};
