#pragma once

#include "game/towers/TowerDebuff.h"

/// The ice tower: ice shots that slow their target and the enemies around it. At full level it
/// earns 20 cash every time its bar fills (15 s).
class TowerIceStar : public TowerDebuff
{
public:
    static constexpr int kTowerId = 7;
    static constexpr float kChargeSec = 15.0f;
    static constexpr int kCashBonus = 20;

    static TowerIceStar* create();
    /// The usual reaction: with no target it also shows the idle frame.
    void attackLogic(ToBeatObject* target) override;
    /// Its own shot, then the fire sound.
    void createBullet(ToBeatObject* target) override;

protected:
    TowerIceStar();
};
