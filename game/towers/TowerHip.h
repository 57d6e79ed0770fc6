#pragma once

#include "game/towers/Tower.h"

/// The weakening tower.
class TowerHip : public Tower
{
public:
    static constexpr int kTowerId = 16;

    static TowerHip* create();
    bool init() override;
    void attackLogic(ToBeatObject* target) override;

protected:
    TowerHip() = default;
};
