#pragma once

#include "game/towers/Tower.h"

/// The evil tower, a special tower without upgrades; its store trait shortens the interval.
class TowerEvil : public Tower
{
public:
    static constexpr int kTowerId = 19;

    static TowerEvil* create();
    bool init() override;
    void attackLogic(ToBeatObject* target) override;
    void getTowerAttackSpeed() override;

protected:
    TowerEvil() = default;
};
