#pragma once

#include "game/towers/TowerWithRotate.h"

/// The rocket tower: a turning launcher.
class TowerRoket : public TowerWithRotate
{
public:
    static constexpr int kTowerId = 13;

    static TowerRoket* create();
    bool init() override;

protected:
    TowerRoket() = default;
};
