#pragma once

#include "game/towers/Tower.h"

/// The arrow tower; its store trait shortens the interval.
class TowerArrow : public Tower
{
public:
    static constexpr int kTowerId = 6;

    static TowerArrow* create();
    bool init() override;
    void attackLogic(ToBeatObject* target) override;
    void getTowerAttackSpeed() override;

protected:
    TowerArrow() = default;
};
