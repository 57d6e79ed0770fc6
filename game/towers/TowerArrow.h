#pragma once

#include "game/towers/Tower.h"

/// The arrow tower: volleys of towerLevel + 2 arrows in a fan. At full level each volley
/// charges the bar by 5; the shot after the bar is full is one super arrow instead. Its store
/// trait shortens the interval.
class TowerArrow : public Tower
{
public:
    static constexpr int kTowerId = 6;
    static constexpr float kChargeStep = 5.0f;

    static TowerArrow* create();
    bool init() override;
    /// Fires at the target's middle; with none it stops (the idle frame is not restored).
    void attackLogic(ToBeatObject* target) override;
    void fullLevelAction() override;
    void createBullet(ToBeatObject* target) override;
    void dumpFamily(engine::JsonValue& entry) const override;

    /// Shows the charge on the bar.
    void timerForSuperAttack();
    /// Launches the super arrow.
    void createSuperBullet();

    float m_superCharge = 0;
    bool m_superEnabled = false;

protected:
    TowerArrow() = default;
};
