#pragma once

#include "game/towers/TowerDebuff.h"

/// The weakening tower: shots that burst and weaken every enemy in the burst. At full level it
/// earns 50 cash every time its bar fills (20 s).
class TowerHip : public TowerDebuff
{
public:
    static constexpr int kTowerId = 16;
    static constexpr float kChargeSec = 20.0f;
    static constexpr int kCashBonus = 50;

    static TowerHip* create();
    /// Its own shot, then the fire sound.
    void createBullet(ToBeatObject* target) override;

protected:
    TowerHip();
};
