#pragma once

#include "game/towers/Tower.h"

/// The bolt tower; its store trait widens the range.
class TowerLz : public Tower
{
public:
    static constexpr int kTowerId = 4;

    static TowerLz* create();
    bool init() override;
    void attackLogic(ToBeatObject* target) override;
    void getTowerAttackRange() override;

protected:
    TowerLz() = default;
};
