#pragma once

#include "game/towers/Tower.h"

/// The sniper tower: slow, long-reaching, hard-hitting shots; its store trait shortens the interval.
class TowerSnipe : public Tower
{
public:
    static constexpr int kTowerId = 3;
    /// Chance in percent of a super bullet at full level.
    static constexpr unsigned kSuperChancePercent = 10;

    static TowerSnipe* create();
    bool init() override;
    void attackLogic(ToBeatObject* target) override;
    /// A sniper bullet.
    void createBullet(ToBeatObject* target) override;

protected:
    TowerSnipe() = default;
};
