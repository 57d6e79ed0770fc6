#pragma once

#include "game/towers/Tower.h"

/// The ice tower: bullets that slow the enemies they hit.
class TowerIceStar : public Tower
{
public:
    static constexpr int kTowerId = 7;

    static TowerIceStar* create();
    bool init() override;
    void attackLogic(ToBeatObject* target) override;

protected:
    TowerIceStar() = default;
};
