#pragma once

#include "game/towers/TowerWithRotate.h"

/// The mortar: a turning gun that reaches far; it never aims at a map object; its store trait raises the
/// power.
class TowerMortar : public TowerWithRotate
{
public:
    static constexpr int kTowerId = 15;

    static TowerMortar* create();
    bool init() override;
    void getTowerAttackPower() override;

protected:
    TowerMortar() = default;
};
